#include "shell/Startup.h"

#include "core/DataAccess.h"
#include "core/DataChanges.h"
#include "core/DataFolder.h"
#include "core/DataFileCheck.h"
#include "core/DesktopHelpers.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/NumberHelpers.h"
#include "core/OptionSet.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/SaveError.h"
#include "core/SaveWithSettings.h"
#include "core/WindowGeometry.h"
#include "core/WindowLayout.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/RequestLog.h"
#include "platform/Transaction.h"
#include "shell/Conflicts.h"
#include "shell/MakerAddresses.h"
#include "shell/PendingCommand.h"
#include "shell/PrevInstance.h"
#include "shell/ProgramEnd.h"
#include "shell/ShellState.h"
#include "shell/ShutDown.h"
#include "shell/Tutorials.h"
#include "shell/frmMDI.h"
#include "shell/frmSplash.h"

#include <QApplication>

#include <optional>

namespace shell {
namespace {

using core::mainState;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::Modal;

// An error met by a step under Main's trap.
struct StepError {
    int number = 0;
    QString description; // as it came, for the log
    QString shown;       // in the user's words, where it differs (a data file's failure)

    QString text() const { return shown.isEmpty() ? description : shown; }
};

// A failure of the data file, told in the user's words.
StepError dataFileError(const platform::DbError& error)
{
    return {error.extendedCode, error.message, core::dataFileProblem(error)};
}

// "... in basMain.Main" follows the description without its full stop.
QString inMain(QString text)
{
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text + QStringLiteral(" in basMain.Main");
}
using StepResult = std::optional<StepError>;

// Main's trap: the box, the log line, and Main returns.
void reportTrap(const StepError& error)
{
    Modal::messageBox(inMain(error.text()), Buttons::Ok, Icon::Exclamation,
                      QStringLiteral("Error ") + QString::number(error.number));
    core::LogError(QStringLiteral("basMain"), QStringLiteral("Main"), error.description);
}

// Steps 1 to 8: the warnings, the log's place, the switches, the handheld, the window places.
void prepare()
{
    core::MainState& m = mainState();
    m.ErrorLogPath = core::errorLogFile();
    // Judged and closed before it is locked: no other user can then open it to hold its lock, and a
    // folder that is not the user's is left as it is.
    const platform::DataOwner::Taken folder = m.Restarting ? platform::DataOwner::Taken{} : core::TakeDataFolder();
    if (!folder.refusal.isEmpty()) {
        Modal::messageBox(folder.refusal, Buttons::Ok, Icon::Critical, QStringLiteral("Trimlog Vexa Cannot Start"));
        EndProgram();
        return;
    }
    const QString& closed = folder.note;
    // A later copy hands over before it reads or writes anything of the data folder: the settings,
    // the data file and what a killed save left belong to the copy that holds it.
    if (!m.Restarting && PrevInstance()) {
        core::LogDataFolderClosed(closed);
        ActivatePrevInstance();
        return;
    }
    // Before anything of the folder is read or written, the log included: the program runs only on
    // files of the user's own that nothing keeps waiting, and the settings file is as the last save
    // left it.
    if (!m.Restarting) {
        const QString unfinished = core::MakeDataFolderFilesOwn();
        core::LogDataFolderClosed(closed);
        if (!unfinished.isEmpty())
            Modal::messageBox(unfinished, Buttons::Ok, Icon::Exclamation, QStringLiteral("Unfinished Change Not Used"));
        LogPrevInstanceNotes();
        core::FinishInterruptedSave();
    }
    CheckForConflicts();
    if (programEnded())
        return;
    if (!m.Restarting)
        core::pendingHooks().RemoveWorkFileLeftovers();
    // The help file is always trimlog.html in the shipped folder (core::helpFile()).
    m.AboutMode = false;
    m.WizardAddProfile = false;
    core::pendingHooks().ReadCrewSettings();
    core::pendingHooks().ReadHandheldSettings();
    core::pendingHooks().ReadLumaraSwitch();
    if (m.PPCInstalled)
        core::pendingHooks().RunHandheldSync(false);
    core::LoadSaveWindowLayout(false, core::MainWindowLayout);
    core::LoadSaveWindowLayout(false, core::QuickJournalPosition);
}

// The engine's numbers for a missing file and a file of no known format, as they are logged.
StepError openError(const platform::OpenResult& result)
{
    const QString file = core::mainDbFile();
    switch (result.kind) {
    case platform::OpenResult::Kind::Missing:
        return {3024, QStringLiteral("Could not find file '%1'.").arg(file), {}};
    case platform::OpenResult::Kind::NotADatabase:
        return {3343, QStringLiteral("Unrecognized database format '%1'.").arg(file), {}};
    default:
        return dataFileError(platform::DbError{result.code & 0xff, result.code, result.message, {}});
    }
}

QString openFailureText(const StepError& error)
{
    const QString quoted = QStringLiteral("The database (\"") + core::mainDbFile() + QStringLiteral("\")");
    if (error.number == 3024)
        return quoted + QStringLiteral(" could not be opened because it was not found in the program directory.\n\n"
                                       "One possible solution would be to re-install Trimlog Vexa.  If that does not "
                                       "work, please contact Norvale Software to resolve the problem.");
    if (error.number == 3343)
        return quoted + QStringLiteral(" could not be opened because it is corrupt.\n\n"
                                       "This can happen if your computer crashes while the program is open, and most "
                                       "of the time the file can be repaired completely.  Please contact Norvale "
                                       "Software to resolve the problem.");
    return {};
}

QString openFailureTitle(const StepError& error)
{
    if (error.number == 3024)
        return QStringLiteral("Database File Missing");
    if (error.number == 3343)
        return QStringLiteral("Database File Corrupt");
    return QStringLiteral("Could Not Open Database");
}

QString otherOpenFailureText(const StepError& error)
{
    const QString email = supportEmail();
    return QStringLiteral("There was an error opening the database.  Please contact Norvale Software")
           + (email.isEmpty() ? QString() : QStringLiteral(" at ") + email)
           + QStringLiteral(" and give them the following details:\n\nError Number: ") + QString::number(error.number)
           + QStringLiteral("\nError Description: ") + error.text();
}

// Steps 9 to 11. Nothing is created or written when the file cannot be opened; the program ends.
bool openDataFile()
{
    const platform::OpenResult result = core::openMainDB();
    if (result.ok())
        return true;
    if (result.kind == platform::OpenResult::Kind::Other && core::isDamagedFileCode(result.code)) {
        if (core::OfferDataFileRepair(result.message))
            return true;
        EndProgram();
        return false;
    }
    const StepError error = openError(result);
    if (frmSplash* splash = shellState().Splash)
        splash->close();
    const QString text = openFailureText(error);
    Modal::messageBox(text.isEmpty() ? otherOpenFailureText(error) : text, Buttons::Ok, Icon::Critical,
                      openFailureTitle(error));
    core::LogError(QStringLiteral("basMain"), QStringLiteral("Main"),
                   QStringLiteral("Error opening database.  ErrNum=") + QString::number(error.number)
                       + QStringLiteral(" ErrDesc=") + error.description);
    EndProgram();
    return false;
}

// The version found before the upgrade; while the upgrade is not there yet, as it is stored.
QString checkVersion()
{
    const bool pending = isPending(QStringLiteral("CheckDBVersionAndUpdate"));
    const QString version = core::pendingHooks().CheckDBVersionAndUpdate();
    if (!pending)
        return version;
    return core::LookupValue(QStringLiteral("Version"), QStringLiteral("version_info"), QString());
}

// The stored options name the profile of the last exit; a restart stays on the one in use.
void loadOptionValues()
{
    core::MainState& m = mainState();
    const QString current = m.CurrentPersonID;
    const QString last = m.LastPersonID;
    core::LoadControlValues(true);
    if (m.Restarting && !current.isEmpty()) {
        m.CurrentPersonID = current;
        m.LastPersonID = last;
    }
}

// Steps 12 to 15. A failure to set up the administrator profile is Main's to report.
StepResult loadOptions()
{
    core::MainState& m = mainState();
    loadOptionValues();
    if (const auto error = core::pendingHooks().EnsureAdministratorProfile())
        return StepError{error->number, error->description, error->shown};
    if (m.Lumara)
        core::pendingHooks().MakeDatabaseChangesLumara();
    m.DecimalComma = core::GetLocaleText(core::LocaleMonetaryDecimalSeparator) == QLatin1String(",");
    return std::nullopt;
}

// A restart comes back on the profile that was in use (a sample one included) while the data
// file still has it; the stored choice is for the next start of the program.
bool keepsProfileInUse(const QString& inUse)
{
    return !inUse.isEmpty()
           && !core::LookupValueBound(QStringLiteral("PersonID"), QStringLiteral("people"),
                                      QStringLiteral("PersonID = ?"), {inUse.toLongLong()})
                   .isEmpty();
}

// Steps 16 to 19: the current profile, its colours and its target set.
StepResult chooseCurrentProfile(const QString& inUse)
{
    core::MainState& m = mainState();
    platform::Database& db = core::MainDB();
    const auto people =
        db.query(QStringLiteral("SELECT people.* FROM people WHERE ((people.PersonID) > 0) ORDER BY people.PersonID;"));
    if (!people)
        return dataFileError(db.lastError());
    int idColumn = -1;
    for (int i = 0; i < people->columns.size(); ++i) {
        if (people->columns[i].name.compare(QLatin1String("PersonID"), Qt::CaseInsensitive) == 0)
            idColumn = i;
    }
    QList<int> ids;
    for (const QVariantList& row : people->rows)
        ids << row.value(idColumn).toInt();
    m.CurrentPersonID = keepsProfileInUse(inUse) ? inUse : chooseProfile(ids, m.CurrentPersonID);

    const QString criteria = QStringLiteral("people.PersonID=") + m.CurrentPersonID;
    const QString backColor = core::LookupValue(QStringLiteral("BackColor"), QStringLiteral("people"), criteria);
    if (backColor.isEmpty()) {
        m.BackColor = defaultBackColor(core::GetNumColors());
    } else {
        const core::WholeNumber number = core::textToLong(backColor);
        if (!number.ok())
            return StepError{number.error == core::ConversionError::Overflow ? 6 : 13,
                             core::conversionErrorText(number.error), {}};
        m.BackColor = number.value;
    }
    const QString target = core::LookupValue(QStringLiteral("NutTargetID"), QStringLiteral("people"), criteria);
    if (target.isEmpty()) {
        m.NutTargetID = 30;
    } else {
        const core::WholeNumber number = core::textToInteger(target);
        if (!number.ok())
            return StepError{number.error == core::ConversionError::Overflow ? 6 : 13,
                             core::conversionErrorText(number.error), {}};
        m.NutTargetID = number.value;
    }
    return std::nullopt;
}

// Whether the day work table holds today's row and nothing else, as the last start of the day
// left it.
bool allDatesCurrent(platform::Database& db)
{
    if (!db.tableExists(QStringLiteral("temp_alldates")))
        return false;
    return db.scalar(QStringLiteral("SELECT count(*) = 1 AND max(ThisDate) = ? AND max(PersonID) = 1 AND "
                                    "max(ThisIndex) = 1 FROM main.temp_alldates"),
                     {platform::Clock::today()})
               .toInt()
        == 1;
}

// Step 20: the day work table, made anew with today's row. A table that holds it already is left
// alone, so a start that changes nothing (a restart after a refused import or restore) leaves the
// data file as it was, to the byte.
void rebuildAllDates()
{
    platform::Database& db = core::MainDB();
    if (allDatesCurrent(db))
        return;
    platform::Transaction transaction(db);
    const bool made = db.execute(QStringLiteral("DROP TABLE IF EXISTS temp_alldates"))
                      && db.execute(QStringLiteral(
                          "CREATE TABLE temp_alldates (ThisDate DATE, PersonID INTEGER, ThisIndex INTEGER)"))
                      && db.execute(QStringLiteral("INSERT INTO temp_alldates (ThisDate, PersonID, ThisIndex) "
                                                   "VALUES (?, 1, 1)"),
                                    {platform::Clock::today()});
    if (made)
        transaction.commit();
}

// Steps 21 and 22.
void loadCaches()
{
    core::pendingHooks().LoadNutrientList();
    core::pendingHooks().FillSelectedNutrientsArray();
    core::pendingHooks().LoadNutritionTargets();
    core::pendingHooks().LoadRewards();
}

// Step 23 and 24: a new main window, maximised when it was so saved.
frmMDI* showMainWindow()
{
    const bool maximised = core::windowGeometry().MainWindowState == 2;
    delete mainWindow(); // one left by a restart that did not unload it
    auto* mdi = new frmMDI;
    mdi->MDIForm_Load();
    if (programEnded())
        return nullptr;
    // Maximised before it shows: the window manager then maps it so, keeping the place it was
    // given as its normal place, and never shows it normal for a moment in between.
    if (maximised)
        mdi->setWindowState(Qt::WindowMaximized);
    mdi->show();
    platform::noteRequest(maximised ? QStringLiteral("the main window shows, maximised")
                                    : QStringLiteral("the main window shows"));
    return mdi;
}

// Whether the upgrade reached 2.7: the notices of its changes are shown only then.
bool upgradeReached27()
{
    return core::VariantToDouble(
               core::LookupValue(QStringLiteral("Version"), QStringLiteral("version_info"), QString()))
        >= 2.7;
}

// Steps 25 and 26: what an older data file's owner needs to know, oldest first. A version that
// reads as no number counts as older than both.
void showUpgradeNotices(const QString& version, frmMDI* mdi)
{
    const double number = core::VariantToDouble(version);
    if (number < 2.5) {
        const Answer answer = Modal::messageBox(
            QStringLiteral("Some of the new features require that you have entered your Gender and Birth Date into "
                           "your Profile setup.  Would you like to do this now?"),
            Buttons::YesNo, Icon::Question, QString::fromLatin1(GenderNoticeTitle));
        if (answer == Answer::Yes)
            showModalWindow(core::pendingHooks().NewOptionsWindow(mdi, -1), mdi);
        else
            Modal::messageBox(QStringLiteral("When you're ready to enter your Birth Date and Gender, just click the "
                                             "<Setup> button and edit the profiles list."),
                              Buttons::Ok, Icon::None, QString::fromLatin1(GenderLaterTitle));
    }
    if (number < 2.7 && upgradeReached27()) {
        Modal::messageBox(
            QStringLiteral("This latest version of Trimlog Vexa has added new Meal Types for your Journal.  You now "
                           "have the following Meal Types:\n\nBreakfast, Morning Snack, Lunch, Afternoon Snack, "
                           "Dinner, Dessert, Late Snack, Drink, Supplement\n\nSince the Meal Type of 'Snack' no longer "
                           "exists, the program has updated your old 'Snack' meal entries to 'Afternoon Snack'.  If "
                           "you need to, you can easily change your old meal entries to something more appropriate, "
                           "such as Morning Snack, Dessert, or Late Snack."),
            Buttons::Ok, Icon::Information, QString::fromLatin1(MealTypesTitle));
        Modal::messageBox(
            QStringLiteral("The Backup and Restore features have been completely revamped in this update.  Your "
                           "backups will now be compressed so that they take less space and can fit onto a single "
                           "floppy diskette.  This is a dramatic change to the backup process, however, and your "
                           "previous backups are no longer compatible with this version of the program.\n\nIf you "
                           "have any old backups, it is highly recommended that you discard them and do another "
                           "backup soon."),
            Buttons::Ok, Icon::Information, QString::fromLatin1(BackupNoticeTitle));
    }
}

// The ordinary load offers the tutorial selector; the multi-profile edition's log-on and a load
// that failed do not.
bool offersTutorial(const frmMDI& mdi) { return !mainState().CrewLoginMode && mdi.LayoutReady; }

} // namespace

QString chooseProfile(const QList<int>& ids, const QString& storedId)
{
    if (ids.isEmpty())
        return QStringLiteral("1");
    for (int id : ids) {
        if (QString::number(id) == storedId)
            return storedId;
    }
    return QString::number(ids.first());
}

int defaultBackColor(double colorCount) { return colorCount <= 256 ? 0xC0FFFF : 0xFFE0C0; }

void Main()
{
    core::MainState& m = mainState();
    QApplication::setQuitOnLastWindowClosed(false); // a restart closes the main window; EndProgram ends
    prepare();
    if (programEnded() || !openDataFile())
        return;
    if (!core::CheckDataFileAtStart()) { // refused, or damaged and not repaired: it has said why
        EndProgram();
        return;
    }
    const QString version = checkVersion();
    if (!core::MainDB().isOpen()) { // the upgrade refused the file and has said why
        EndProgram();
        return;
    }
    const QString inUse = m.Restarting ? m.CurrentPersonID : QString();
    if (const StepResult error = loadOptions()) {
        reportTrap(*error);
        return;
    }
    if (const StepResult error = chooseCurrentProfile(inUse)) {
        reportTrap(*error);
        return;
    }
    rebuildAllDates();
    loadCaches();
    frmMDI* mdi = showMainWindow();
    if (!mdi)
        return;
    showUpgradeNotices(version, mdi);
    if (!m.Restarting && core::options().ShowTutorial) {
        mdi->raise();
        mdi->activateWindow();
        // The selector comes last: started before a box was answered, it stood over the box and
        // took its keys, and the activation asked here raised the main window over it.
        if (offersTutorial(*mdi))
            LaunchTutorialsOver(*mdi);
    }
    // A window without an owner outlived the old main window (a magnified chart): it reads the
    // file the restart opened.
    if (m.Restarting)
        core::announceDataChange(core::DataChange::Profile);
    m.Restarting = false;
    platform::noteRequest(QStringLiteral("the start-up is done"));
}

void FreezeMainWindow()
{
    mainState().Restarting = true;
    CommitPendingEdits();
    if (frmMDI* mdi = mainWindow())
        mdi->setEnabled(false);
}

void UnloadMainWindow()
{
    mainState().Restarting = true;
    frmMDI* mdi = mainWindow();
    if (!mdi)
        return;
    platform::noteRequest(QStringLiteral("the restart takes the main window down"));
    mdi->close();
    delete mdi;
}

} // namespace shell
