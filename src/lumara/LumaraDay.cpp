#include "lumara/LumaraDay.h"

#include "calendar/ProfileParam.h"
#include "core/DataAccess.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/SaveError.h"
#include "journal/JournalWindow.h"
#include "lumara/LumaraTab.h"
#include "lumara/LumaraTable.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/SqlParams.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace lumara {
namespace {

constexpr int ProgrammeTab = 4;
const QString NotSet = QStringLiteral("Object variable or With block variable not set");

void logError(const char* procedure, const QString& text)
{
    core::LogError(QString::fromLatin1(ModuleName), QLatin1String(procedure), text);
}

// The window's own tab gets the controls when its design left them out.
void ensureTabControls(journal::JournalWindow& frm)
{
    if (frm.pnlLumaraJournal || !frm.SSTab1 || frm.SSTab1->count() <= ProgrammeTab)
        return;
    frm.SSTab1->setTabText(ProgrammeTab, QStringLiteral("LUMARA Journal "));
    createLumaraTab(frm, frm.SSTab1->widget(ProgrammeTab));
}

// The new day's row: nothing done yet, nothing answered.
bool insertDayRow(const QDate& day)
{
    QString columns = QStringLiteral("PersonID, ThisDate, Light, Exercise, Supplements");
    QString values = QStringLiteral("?, ?, 0, 0, 0");
    for (int n = 1; n <= 20; ++n) {
        columns += QStringLiteral(", Inventory%1").arg(n);
        values += QStringLiteral(", 0");
    }
    platform::Database& db = core::MainDB();
    // A row the key already holds is not stored twice.
    if (db.execute(QStringLiteral("INSERT OR IGNORE INTO lumara_journal (%1) VALUES (%2)").arg(columns, values),
                   dayParams(day)))
        return true;
    logError("FindLumaraData", db.lastError().text());
    return false;
}

void refreshBinding(platform::DataSource& binding)
{
    if (!binding.refresh())
        logError("FindLumaraData", binding.lastError().text());
}

} // namespace

platform::SqlParams dayParams(const QDate& day)
{
    return {calendar::profileParam(core::mainState().CurrentPersonID), day};
}

QString scoreCaption(const QString& total)
{
    return total.isEmpty() ? QStringLiteral("0 ") : total + QLatin1Char(' ');
}

QString frameCaption(int frame, const QString& dateText)
{
    static const char* const openings[] = {"Lumara Program Checklist (", "Planning for Success (",
                                           "Dolora Inventory (", "Daily Ups and Downs ("};
    return QLatin1String(openings[frame]) + dateText + QStringLiteral("): ");
}

journal::JournalWindow* journalWindowOf(QWidget* window) { return dynamic_cast<journal::JournalWindow*>(window); }

void ConfigLumaraTab(journal::JournalWindow& frm)
{
    ensureTabControls(frm);
    platform::DataSource* binding = frm.datLumaraJournal;
    if (!binding) {
        logError("ConfigLumaraTab", NotSet);
        return;
    }
    binding->setDatabaseName(QStringLiteral("tlg.dat"));
    binding->setRecordSource(QStringLiteral("lumara_journal"));
    // A write the data file refuses is told, as the journal's own boxes are.
    core::ReportFailedWrites(binding);
    if (frm.txtLumaraLight)
        binding->bind(frm.txtLumaraLight, QStringLiteral("Light"));
    if (frm.txtLumaraExercise)
        binding->bind(frm.txtLumaraExercise, QStringLiteral("Exercise"));
    ruleMinutesBeforeBinding(frm.txtLumaraLight);
    ruleMinutesBeforeBinding(frm.txtLumaraExercise);
    if (frm.chkLumaraSupplements)
        binding->bind(frm.chkLumaraSupplements, QStringLiteral("Supplements"));
    for (int n = 1; n <= 4; ++n) {
        if (QPlainTextEdit* box = frm.txtLumaraQuestion[std::size_t(n)])
            binding->bind(box, QStringLiteral("Question%1").arg(n));
    }
}

void FindLumaraData(journal::JournalWindow& frm)
{
    if (!frm.isJournal())
        return;
    const std::optional<QDate> day = frm.dateBoxDay();
    if (!day)
        return;
    platform::DataSource* binding = frm.datLumaraJournal;
    if (!binding) {
        logError("FindLumaraData", NotSet);
        return;
    }
    binding->setRecordSource(
        QStringLiteral("SELECT lumara_journal.* FROM lumara_journal WHERE ") + QLatin1String(DayCondition),
        dayParams(*day));
    refreshBinding(*binding);
    if (binding->recordset().recordCount() == 0) {
        insertDayRow(*day);
        refreshBinding(*binding);
        if (frm.pnlLumaraScore)
            frm.pnlLumaraScore->setText(scoreCaption({}));
    } else {
        CalcLumaraScore(frm);
    }
    const QString dateText = frm.txtDate->text();
    for (int frame = 0; frame < 4; ++frame) {
        if (QGroupBox* box = frm.fraLumara[std::size_t(frame)])
            box->setTitle(frameCaption(frame, dateText));
    }
    if (frm.SSTab1 && frm.SSTab1->currentIndex() == ProgrammeTab)
        frm.SSTab1->update();
}

void CalcLumaraScore(journal::JournalWindow& frm)
{
    QString total;
    if (const std::optional<QDate> day = frm.dateBoxDay()) {
        // The sum is the database's: a NULL among the answers gives no total.
        total = core::LookupValueBound(
            QStringLiteral("Inventory1+Inventory2+Inventory3+Inventory4+Inventory5+Inventory6+Inventory7+Inventory8+"
                           "Inventory9+Inventory10 AS InvTotal"),
            QStringLiteral("lumara_journal"), QLatin1String(DayCondition), dayParams(*day),
            QStringLiteral("InvTotal"));
    }
    if (!frm.pnlLumaraScore) {
        logError("CalcLumaraScore", NotSet);
        return;
    }
    frm.pnlLumaraScore->setText(scoreCaption(total));
}

} // namespace lumara
