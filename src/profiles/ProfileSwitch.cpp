#include "profiles/ProfileSwitch.h"

#include "calendar/GoalStats.h"
#include "calendar/Rewards.h"
#include "core/DataAccess.h"
#include "core/DataChanges.h"
#include "core/DesktopHelpers.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "core/WindowHelpers.h"
#include "journal/NutrientLoaders.h"
#include "profiles/ProfileIds.h"
#include "profiles/ProfilePassword.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QDate>

#include <cstdint>
#include <limits>

namespace profiles {
namespace {

constexpr double PaletteColors = 256;

void logStep(const QString& description)
{
    core::LogError(QStringLiteral("basMain"), QStringLiteral("LoadData"), description);
}

// A stored number read as a whole number of the given range, halves to even.
std::optional<long long> wholeNumber(const QString& text, long long lowest, long long highest)
{
    const std::optional<double> number = units::parseNumber(text);
    if (!number || *number < double(lowest) - 1 || *number > double(highest) + 1)
        return std::nullopt;
    const long long whole = units::roundToLong(*number);
    if (whole < lowest || whole > highest)
        return std::nullopt;
    return whole;
}

QString currentProfileField(const QString& field)
{
    const double id = personIdValue(core::mainState().CurrentPersonID);
    return core::LookupValueBound(field, QStringLiteral("people"), QStringLiteral("people.PersonID = ?"), {id});
}

void clearCachedDates()
{
    core::MainState& state = core::mainState();
    state.LastWeightDate = QDate();
    state.FirstWeightDate = QDate();
    state.ActiveDate = QDate();
}

void takeRealProfileColour(double numColors)
{
    const QString stored = currentProfileField(QStringLiteral("BackColor"));
    if (stored.isEmpty()) {
        core::mainState().BackColor = depthDefaultBackColor(numColors);
        return;
    }
    const auto colour = wholeNumber(stored, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
    if (colour)
        core::mainState().BackColor = int(*colour);
    else
        logStep(QStringLiteral("The profile's colour \"%1\" is not a colour").arg(stored));
}

void takeColour(const QString& personId)
{
    core::MainState& state = core::mainState();
    if (personIdValue(personId) > 0) {
        takeRealProfileColour(core::GetNumColors());
    } else if (!state.CrewLoginMode) {
        if (const auto colour = sampleBackColor(personId, core::GetNumColors()))
            state.BackColor = *colour;
    }
}

void takeTargetSet()
{
    const QString stored = currentProfileField(QStringLiteral("NutTargetID"));
    if (stored.isEmpty()) {
        core::mainState().NutTargetID = DefaultNutTargetID;
    } else if (const auto target = wholeNumber(stored, std::numeric_limits<std::int16_t>::min(),
                                               std::numeric_limits<std::int16_t>::max())) {
        core::mainState().NutTargetID = int(*target);
    } else {
        logStep(QStringLiteral("The profile's target set \"%1\" is not a number").arg(stored));
    }
    QString error;
    if (!journal::LoadNutritionTargets(&error))
        logStep(error);
}

void reloadProfileFigures()
{
    QString error;
    if (!calendar::LoadRewards(&error))
        logStep(error);
    core::ReloadSummaryPanel();
    calendar::UpdateStats();
}

// The last day on which Sample Profile 1 has meals; invalid when it has none.
QDate sampleJournalLastDate()
{
    const QVariant value =
        core::MainDB().scalar(QStringLiteral("SELECT Max(ThisDate) FROM meals WHERE PersonID = -2;"));
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return units::fromIsoDate(value.toString());
}

// The working window goes and comes back, so that its load reads the new profile; the other open
// windows follow the switch meanwhile. A switch to Sample Profile 1 in the journal shows all of
// its entries.
void reshowWorkingWindow(const QString& personId)
{
    const QString formName = core::pendingHooks().TakeDownWorkingWindow();
    core::mainState().ActiveDate = QDate();
    core::announceDataChange(core::DataChange::Profile);
    if (formName.isEmpty())
        return;
    core::pendingHooks().ShowWorkingWindow(formName);
    if (personIdValue(personId) == -2 && formName == u"frmDiary")
        core::pendingHooks().ShowJournalAllDates(sampleJournalLastDate());
}

} // namespace

int depthDefaultBackColor(double numColors) { return numColors <= PaletteColors ? PaletteBackColor : SampleBackColor; }

std::optional<int> sampleBackColor(const QString& personId, double numColors)
{
    if (numColors <= PaletteColors)
        return PaletteBackColor;
    if (personId == u"-1" || personId == u"-2")
        return SampleBackColor;
    return std::nullopt;
}

void LoadData(const QString& personId)
{
    core::MainState& state = core::mainState();
    if (!state.CrewLoginMode) {
        CheckProfilePassword(personId, false);
        if (!state.PasswordAccepted)
            return;
    }
    core::pendingHooks().UnloadTools();
    if (state.ToolsOpen)
        return; // the planner stays with what the data file refused, and the profile with it
    if (!state.CrewLoginMode)
        state.CurrentPersonID = personId;
    if (!isSampleIdText(personId))
        state.LastPersonID = personId;
    clearCachedDates();
    takeColour(personId);
    takeTargetSet();
    reloadProfileFigures();
    reshowWorkingWindow(personId);
}

} // namespace profiles
