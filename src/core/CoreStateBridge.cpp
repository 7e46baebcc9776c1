#include "core/CoreStateBridge.h"

namespace core::bridge {
namespace {

struct BridgeState {
    bool DecimalComma = false;
    bool KeypadDecimal = false;
    QString CurrentPersonID;
    int UomID = 0;
    platform::Database* db = nullptr;
    ErrorSink sink = nullptr;
};

BridgeState& state()
{
    static BridgeState s;
    return s;
}

} // namespace

bool decimalComma() { return state().DecimalComma; }
void setDecimalComma(bool on) { state().DecimalComma = on; }
bool keypadDecimal() { return state().KeypadDecimal; }
void setKeypadDecimal(bool on) { state().KeypadDecimal = on; }

QString currentPersonID() { return state().CurrentPersonID; }
void setCurrentPersonID(const QString& id) { state().CurrentPersonID = id; }
int uomID() { return state().UomID; }
void setUomID(int uomId) { state().UomID = uomId; }

platform::Database* mainDB() { return state().db; }
void setMainDB(platform::Database* db) { state().db = db; }

void LogError(const QString& moduleName, const QString& procedureName, const QString& message)
{
    if (state().sink)
        state().sink(moduleName, procedureName, message);
}

void setErrorSink(ErrorSink sink) { state().sink = sink; }

void reset() { state() = BridgeState{}; }

} // namespace core::bridge
