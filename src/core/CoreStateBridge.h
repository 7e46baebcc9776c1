#pragma once

#include <QString>

namespace platform {
class Database;
}

// THIN ADAPTER, to be replaced: the program-wide state, the data-file connection and the error
// log that these helpers need are built alongside them. Until they are on this branch, the
// helpers reach them only through these few calls, which keep the values a test or the start-up
// sets here. Wiring them to the real state removes this file.
namespace core::bridge {

// MainState::DecimalComma and MainState::KeypadDecimal.
bool decimalComma();
void setDecimalComma(bool on);
bool keypadDecimal();
void setKeypadDecimal(bool on);

// MainState::CurrentPersonID and Options::UomID.
QString currentPersonID();
void setCurrentPersonID(const QString& id);
int uomID();
void setUomID(int uomId);

// MainDB(): the data file's connection; nullptr until one is given.
platform::Database* mainDB();
void setMainDB(platform::Database* db);

// LogError(module, procedure, message); the lines go to the sink (dropped without one).
using ErrorSink = void (*)(const QString& moduleName, const QString& procedureName, const QString& message);
void LogError(const QString& moduleName, const QString& procedureName, const QString& message);
void setErrorSink(ErrorSink sink);

// Everything back to process start.
void reset();

} // namespace core::bridge
