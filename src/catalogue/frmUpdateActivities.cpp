/*
 * Walks the user through turning free-text exercise durations into plain minutes, for the exercise
 * setup and for the journal. Loading reads both sets of rows, keeps them in exercises_ and
 * entries_, and fills two grids with the old text beside a guess that can be corrected. Accept
 * questions the exercises first, then the journal entries, and only then backs up and writes. A
 * grid row and its loaded record are matched by position alone, so grids and lists must keep the
 * same order and length. The window is opened through a hook in core that is set once by
 * installDurationReviewHook.
 */
#include "catalogue/frmUpdateActivities.h"

#include "catalogue/CatalogueControls.h"
#include "catalogue/DurationGuess.h"
#include "core/DurationReview.h"
#include "core/Logs.h"
#include "core/Maintenance.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Meter.h"
#include "core/PendingHooks.h"
#include "core/Registry.h"
#include "core/UserSave.h"
#include "core/WindowHelpers.h"
#include "platform/DataGrid.h"
#include "platform/GridColumns.h"
#include "platform/Modal.h"
#include "platform/SettingsKeys.h"
#include "platform/TabArrows.h"
#include "units/DateText.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace catalogue {
namespace {

// Both grids give their editable column this name, so newDurations and buildGridColumns can serve
// either grid although the column stands at a different position in each.
const QString NewDuration = QStringLiteral("NewDuration");
const QString Paragraph = QStringLiteral("\r\n\r\n");
// Tab positions count from 0, so the page titled "2." is index 1. They must follow the order of
// the addTab calls in buildControls.
constexpr int ExerciseTab = 1;
constexpr int JournalTab = 2;
// Position of NewDuration in the exercise grid: ActivityDesc is 0, Duration 1, NewDuration 2.
// Change it together with the column list in buildGridColumns, or showRow puts the user in a
// locked cell.
constexpr int ExerciseNewColumn = 2;
// One more than in the exercise grid, because the journal grid begins with the date column.
constexpr int JournalNewColumn = 3;

// The question is worded so that Yes means stop, which is how askToStop reads the answer. A free
// function has no tr of its own, hence the explicit translation context.
QString question(const QString& details)
{
    return details + Paragraph +
           QCoreApplication::translate("catalogue", "The New Duration needs to be in numerical minutes only.  Would "
                                                    "you like to stop now and fix it?");
}

// Only Yes counts as stopping; whatever else the box returns lets the caller go on.
bool askToStop(const QString& title, const QString& text, platform::Icon icon = platform::Icon::Exclamation)
{
    return platform::Modal::messageBox(text, platform::Buttons::YesNo, icon, title) == platform::Answer::Yes;
}

// Used for the summary question at the end of a review. Its Yes must keep meaning "go back", since
// the answer also passes through askToStop.
QString goBackText(const QString& first)
{
    return first + Paragraph + QCoreApplication::translate("catalogue", "Click <Yes> to stop and go back, <No> to continue anyway.");
}

// The box of a refused Accept: the reason, then who to ask for help.
core::SaveDoor acceptDoor()
{
    // The address comes from the settings and may be empty; the contact text then says that none
    // is configured instead of leaving a gap in the sentence.
    const QString address = core::GetSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                                    QString::fromLatin1(platform::keys::SupportEmail));
    const QString contact = address.isEmpty()
        ? frmUpdateActivities::tr("No support e-mail address is configured.")
        : frmUpdateActivities::tr("Please contact a Trimlog Support Specialist at ") + address +
              frmUpdateActivities::tr(" and we will help you resolve the problem as quickly as possible.");
    return {QStringLiteral("frmUpdateActivities"), QStringLiteral("cmdOK_Click"), frmUpdateActivities::tr("Error Updating Data"),
            frmUpdateActivities::tr("An error occurred while updating your data.  ") + Paragraph, contact};
}

} // namespace

// The controls must exist before Form_Load, which writes straight into the grids and count labels
// that buildControls creates.
frmUpdateActivities::frmUpdateActivities(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUpdateActivities"));
    setWindowTitle(tr("The Format of Your Exercises Needs to Be Updated"));
    buildControls();
    Form_Load();
}

// Pages are added in the order that the tab constants and the Back and Next buttons count on. A
// page inserted in between shifts all of those indexes.
void frmUpdateActivities::buildControls()
{
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    platform::keepTabArrowsForTheMouse(*SSTab1);
    SSTab1->addTab(buildOverviewTab(), tr(" 1. Quick Overview "));
    // The label, grid and button members are passed by reference and are set inside buildGridTab.
    // The closing 1 is the page's own index and must equal ExerciseTab.
    SSTab1->addTab(buildGridTab(lblNumRecsExerciseSetup,
                                tr("Here are your current Exercises that you choose from when making journal entries.  "
                                   "Be sure to scroll through all of the rows and make sure that the \"Now Changed To\" "
                                   "column is correct for each exercise.  If you see a \"????\", this means that the "
                                   "program couldn't guess it for you.  To make a manual change, just click in the "
                                   "\"Now Changed To\" field and correct the entry."),
                                grdActivitiesList, "grdActivitiesList", cmdBack2, cmdNext2, 1),
                   tr(" 2. Exercise Setup "));
    SSTab1->addTab(buildGridTab(lblNumRecsDiaryData,
                                tr("Here are your previous journal entries for the exercises that you performed.  Be "
                                   "sure to scroll through all of the rows and make sure that the \"Now Changed To\" "
                                   "column is correct for each journal entry.  If you see a \"????\", this means that "
                                   "the program couldn't guess it for you.  To make a manual change, just click in the "
                                   "\"Now Changed To\" field and correct the entry."),
                                grdActivities, "grdActivities", cmdBack3, cmdNext3, 2),
                   tr(" 3. Exercise Journal Data "));
    SSTab1->addTab(buildFinishTab(), tr(" 4. Finishing Up "));
    // Has to come after both buildGridTab calls, because it works on the grids they create.
    buildGridColumns();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    resize(860, 560);
}

QWidget* frmUpdateActivities::buildOverviewTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(panel(tr("With this new version of Trimlog Vexa, your calories burned can now be automatically "
                               "adjusted, depending on the duration of your exercises.  But to do this, we will need "
                               "to make a minor change to the format of your exercises so that they are in") +
                                QLatin1Char(' ') + tr("numerical minutes only,") + QLatin1Char(' ') +
                                tr("with no letters, words, or abbreviations."),
                            QStringLiteral("lblHeader(0)"), page));
    layout->addWidget(caption(tr("Here are a few examples:"), QStringLiteral("lblHeader(1)"), page));
    auto* examples = new QGridLayout;
    examples->addWidget(caption(tr("If your duration looked like this before..."), QStringLiteral("lblHeader(2)"), page), 0, 0);
    examples->addWidget(caption(tr("It will now need to be in numerical minutes, like this..."),
                                QStringLiteral("lblHeader(3)"), page), 0, 2);
    // The two lists are read in pairs by index, and the loop below runs to a fixed 3, so a new
    // example needs an entry in both lists and a higher limit. Row 0 of the layout holds the
    // headings: i = 1 puts "1 hour", the arrow and "60" in row 2.
    const QStringList before{tr("30 minutes"), tr("1 hour"), tr("15 min.")};
    const QStringList after{QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("15")};
    for (int i = 0; i < 3; ++i) {
        examples->addWidget(caption(before[i], arrayName("lblBefore", i), page), i + 1, 0);
        examples->addWidget(caption(QStringLiteral("\u2192"), arrayName("lblArrow", i), page), i + 1, 1);
        examples->addWidget(caption(after[i], arrayName("lblAfter", i), page), i + 1, 2);
    }
    layout->addLayout(examples);
    layout->addWidget(panel(tr("These changes need to be made in two places: your exercise setup and your journal "
                               "data.  To speed up this process, we have made some \"guesses\" as to what your new "
                               "data needs to look like.  But in some cases this was not done (if your duration was in "
                               "hours, for example) and you will need to make the changes yourself."),
                            QStringLiteral("lblHeader(4)"), page));
    layout->addWidget(caption(tr("Use the tabs above, or click the <Next> button to begin."), QStringLiteral("lblHeader(5)"), page));
    layout->addWidget(caption(tr("This is only needs to be done once and is performed for all profiles in the database."),
                              QStringLiteral("lblHeader(6)"), page));
    layout->addStretch();
    cmdBack1 = button(tr("< Back"), QStringLiteral("cmdBack1"), QString(), page);
    cmdNext1 = button(tr("Next >"), QStringLiteral("cmdNext1"), QString(), page);
    connect(cmdNext1, &QPushButton::clicked, this, [this] { SSTab1->setCurrentIndex(1); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdBack1);
    buttons->addWidget(cmdNext1);
    layout->addLayout(buttons);
    return page;
}

// Builds either grid page. The reference-to-pointer parameters hand the new widgets back to the
// caller's members, while tab gives the page's index, its object names and the targets of its
// buttons.
QWidget* frmUpdateActivities::buildGridTab(QLabel*& count, const QString& instructions, platform::DataGrid*& grid,
                                           const char* gridName, QPushButton*& back, QPushButton*& next, int tab)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    count = caption(QString(), tab == ExerciseTab ? QStringLiteral("lblNumRecsExerciseSetup")
                                                  : QStringLiteral("lblNumRecsDiaryData"), page);
    layout->addWidget(count);
    layout->addWidget(panel(instructions, arrayName("lblInstructions", tab), page));
    grid = named(new platform::DataGrid(page), QString::fromLatin1(gridName));
    layout->addWidget(grid, 1);
    // Object names count pages from 1 and tab counts from 0: tab 1 yields cmdBack2 and cmdNext2,
    // the same as the members passed in.
    back = button(tr("< Back"), QStringLiteral("cmdBack%1").arg(tab + 1), QString(), page);
    next = button(tr("Next >"), QStringLiteral("cmdNext%1").arg(tab + 1), QString(), page);
    // The tab number is captured by value, since the parameter is gone by the time a button is
    // clicked. For tab 1, Back leads to index 0 and Next to index 2.
    connect(back, &QPushButton::clicked, this, [this, tab] { SSTab1->setCurrentIndex(tab - 1); });
    connect(next, &QPushButton::clicked, this, [this, tab] { SSTab1->setCurrentIndex(tab + 1); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(next);
    layout->addLayout(buttons);
    return page;
}

// The only page with Accept and Cancel, so the user gets here by way of the tabs or the Next
// buttons before anything can be written.
QWidget* frmUpdateActivities::buildFinishTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(panel(tr("That's it!  If you're sure that all of the changes made here are correct, then click the "
                               "<Accept Changes> button.  If you like, you can go back and look through your data one "
                               "final time."),
                            QStringLiteral("lblFinish(0)"), page));
    layout->addWidget(panel(tr("If for some reason you do not want to commit these changes, click the <Cancel> button "
                               "and this window will be opened again the next time you run Trimlog Vexa.  We do not "
                               "recommend canceling, though, because it will likely cause problems in your journal "
                               "until your exercises have been successfully updated"),
                            QStringLiteral("lblFinish(1)"), page));
    layout->addStretch();
    cmdBack4 = button(tr("< Back"), QStringLiteral("cmdBack4"), QString(), page);
    cmdNext4 = button(tr("Next >"), QStringLiteral("cmdNext4"), QString(), page);
    cmdCancel = button(tr("&Cancel"), QStringLiteral("cmdCancel"),
                       tr("Click here to cancel any changes (except profiles, links, foods, and exercises)"), page);
    cmdOK = button(tr("&Accept Changes"), QStringLiteral("cmdOK"), QString(), page);
    connect(cmdBack4, &QPushButton::clicked, this, [this] { SSTab1->setCurrentIndex(2); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmUpdateActivities::cmdCancel_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmUpdateActivities::cmdOK_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    buttons->addWidget(cmdBack4);
    buttons->addWidget(cmdNext4);
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    return page;
}

// Only the new minutes can be typed; the key cells keep what was loaded.
void frmUpdateActivities::buildGridColumns()
{
    using platform::GridColumnProps;
    auto make = [](const char* name, const QString& caption, double width) {
        return GridColumnProps::make(QString::fromLatin1(name), caption, {}, width);
    };
    // The order of these columns is the order in which Form_Load joins its fields: ten here, nine
    // in the journal grid. A column added, removed or moved needs the same change there, or texts
    // land under the wrong heading.
    grdActivitiesList->columns().assign({make("ActivityDesc", tr("This is the Exercise Description (cannot be changed here)"), 4800),
                                         make("Duration", tr("The Original Duration"), 1900),
                                         make("NewDuration", tr("Now Changed To  (in minutes)"), 2000),
                                         make("ActivityID", {}, 600), make("Amount", {}, 600), make("Sets", {}, 600),
                                         make("Reps", {}, 600), make("Dummy", {}, 300), make("IsModified", {}, 600),
                                         make("RecordTypeID", {}, 600)});
    grdActivities->columns().assign({make("ThisDate", tr("Original Date"), 1300),
                                     make("ActivityDesc", tr("This was the Exercise that You Performed"), 4000),
                                     make("Duration", tr("Your Original Duration"), 1700),
                                     make("NewDuration", tr("Now Changed To  (in minutes)"), 2000),
                                     make("PersonID", {}, 600), make("RecordID", {}, 600), make("ActivityID", {}, 600),
                                     make("Reps", {}, 600), make("Dummy", {}, 300)});
    for (platform::DataGrid* grid : {grdActivitiesList, grdActivities}) {
        // The editable column also marks the end of what is shown. In the exercise grid it is 2,
        // so columns 0 to 2 are visible and 3 to 9 hidden; in the journal grid it is 3, so 0 to 3
        // are visible and 4 to 8 hidden. A column meant to be seen must therefore stand before
        // NewDuration.
        const int editable = grid->column(NewDuration).index();
        for (int i = 0; i < grid->columns().count(); ++i) {
            grid->column(i).setLocked(i != editable);
            grid->column(i).setVisible(i <= editable);
        }
        grid->setBackColorOdd(units::OleColor(core::mainState().BackColor));
        // Moving to another cell selects its whole text, so that typing replaces the guess instead
        // of adding to it.
        grid->events().rowColChange = [grid](auto, int) {
            platform::GridActiveCell cell = grid->activeCell();
            cell.setSelStart(0);
            cell.setSelLength(int(cell.text().size()));
        };
    }
}

// Fills both grids from the database. Rows are added in the order of the lists that were read, and
// the reviews and convert later use the row number as the index into those lists, so neither may
// be sorted or filtered on its own.
void frmUpdateActivities::Form_Load()
{
    platform::Database& db = core::MainDB();
    // Runs ahead of both reads, so that the lists and the grids hold the durations as this step
    // leaves them.
    convertSampleDurations(db);
    // Kept after loading, because the review questions take their descriptions from it and
    // writeDurations needs the records beside the new minutes.
    exercises_ = readCatalogueDurations(db);
    for (const CatalogueDuration& e : exercises_)
        grdActivitiesList->addItem(QStringList{e.ActivityDesc, e.Duration, GuessDurationMinutes(e.Duration),
                                               QString::number(e.ActivityID), {}, {}, {}, {}, {}, {}}
                                       .join(QLatin1Char('\t')));
    lblNumRecsExerciseSetup->setText(QString::number(exercises_.size()) + tr(" exercises were found for review."));
    entries_ = readEntryDurations(db);
    // The same pairing for the journal: row n of the grid is entries_[n]. The two empty strings at
    // the end stand for the Reps and Dummy columns.
    for (const EntryDuration& e : entries_)
        grdActivities->addItem(QStringList{units::shortDate(e.ThisDate), e.ActivityDesc, e.Duration,
                                           GuessDurationMinutes(e.Duration), QString::number(e.PersonID),
                                           QString::number(e.RecordID), QString::number(e.ActivityID), {}, {}}
                                   .join(QLatin1Char('\t')));
    lblNumRecsDiaryData->setText(QString::number(entries_.size()) + tr(" journal entries were found for review."));
}

void frmUpdateActivities::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    core::CenterForm(this);
}

// Returns one text per grid row, in row order and unchecked, so index n of the result belongs to
// record n of the loaded list. A grid without rows gives an empty list.
QStringList frmUpdateActivities::newDurations(platform::DataGrid* grid) const
{
    QStringList texts;
    const platform::GridColumn& column = grid->column(NewDuration);
    for (int row = 0; row < grid->rows(); ++row)
        texts << column.cellText(grid->addItemBookmark(row));
    return texts;
}

// The tab is turned first, so that the grid is on the visible page when it takes the focus. The
// user then stands in the cell to correct.
void frmUpdateActivities::showRow(platform::DataGrid* grid, int tab, int row, int column)
{
    SSTab1->setCurrentIndex(tab);
    grid->setBookmark(grid->addItemBookmark(row));
    grid->setCol(column);
    grid->setFocus();
}

// Returns true when Accept may go on. Rows whose text durationNumber accepts are passed silently;
// for each other row the user can stop or continue. With one bad row among three, answering No
// brings a second, general question after the loop, and a second No returns true.
bool frmUpdateActivities::reviewExercises()
{
    grdActivitiesList->update();
    bool problem = false;
    const QStringList minutes = newDurations(grdActivitiesList);
    for (int row = 0; row < minutes.size(); ++row) {
        if (durationNumber(minutes[row]))
            continue;
        // The description comes from the loaded list, found by the grid's row number.
        const QString details = tr("A problem was found with the duration in the following exercise setup "
                                   "information:") + Paragraph + tr("Description: ") + exercises_.value(row).ActivityDesc +
                                QStringLiteral("\r\n") + tr("New Duration: ") + minutes[row];
        // Stopping leads to the row in question and ends the review there. Later rows are not
        // looked at until Accept is clicked again, which starts from the first row.
        if (askToStop(tr("Problem Found with Exercise Setup"), question(details))) {
            showRow(grdActivitiesList, ExerciseTab, row, ExerciseNewColumn);
            return false;
        }
        problem = true;
    }
    // Asked only if at least one bad row was passed over. Several rows may be meant, so Yes turns
    // to the tab without picking a row.
    if (problem &&
        askToStop(tr("Possible Problem with Exercise Setup"),
                  goBackText(tr("A problem was found with at least one of the new durations for your exercise setup "
                                "data.  It is recommended that you go back and double-check those numbers.  Would you "
                                "like to do this?")))) {
        SSTab1->setCurrentIndex(ExerciseTab);
        return false;
    }
    return true;
}

// The journal's counterpart of reviewExercises, with the same answers and result. The date is part
// of the question because the same exercise can occur on many days.
bool frmUpdateActivities::reviewEntries()
{
    grdActivities->update();
    bool problem = false;
    const QStringList minutes = newDurations(grdActivities);
    for (int row = 0; row < minutes.size(); ++row) {
        if (durationNumber(minutes[row]))
            continue;
        const EntryDuration entry = entries_.value(row);
        const QString details = tr("A problem was found with the duration in the following exercise journal "
                                   "entries:") + Paragraph + tr("Date: ") + units::shortDate(entry.ThisDate) +
                                QStringLiteral("\r\n") + tr("Description: ") + entry.ActivityDesc +
                                QStringLiteral("\r\n") + tr("New Duration: ") + minutes[row];
        if (askToStop(tr("Problem Found with Journal Entry"), question(details))) {
            // The column differs from the exercise grid's: 3 here, 2 there.
            showRow(grdActivities, JournalTab, row, JournalNewColumn);
            return false;
        }
        problem = true;
    }
    if (problem &&
        askToStop(tr("Possible Problem with Journal Entries"),
                  goBackText(tr("A problem was found with at least one of the new durations in your exercise journal "
                                "entries.  It is recommended that you go back and double-check those numbers.  Would "
                                "you like to do this?")))) {
        SSTab1->setCurrentIndex(JournalTab);
        return false;
    }
    return true;
}

// A backup first, then every duration and the end of the review as one save: a refusal leaves the
// data and the review as they were, told and logged as every refused save.
bool frmUpdateActivities::convert()
{
    // The database is closed while its files are backed up and opened again before the save
    // begins. The code below asks MainDB() anew each time; a reference fetched before this point
    // should not be used after it.
    core::closeMainDB();
    QApplication::processEvents();
    core::BackupCriticalFiles(core::mainState().ErrorLogPath);
    core::openMainDB();

    // Read from the grids, not from the database, since typed corrections exist only there until
    // the save. Both lists keep the row order in which writeDurations receives the records.
    const QStringList exerciseMinutes = newDurations(grdActivitiesList);
    const QStringList entryMinutes = newDurations(grdActivities);
    core::UserSave save(acceptDoor());
    // A new duration passed over at the questions cannot be written: nothing is.
    for (const QString& minutes : exerciseMinutes + entryMinutes) {
        // Both lists are checked in full before store is called. Exercises stand first in the
        // joined list, and the first bad text ends the method, so a single message appears even if
        // several rows are bad.
        if (!durationNumber(minutes)) {
            save.refuse({}, tr("\"%1\" is no number of minutes.").arg(minutes));
            return false;
        }
    }
    // Captures locals by reference, so it may only run while convert is still active. Its result
    // tells the save whether all durations were written.
    const auto writeAll = [&] {
        core::ShowMeter(tr("Exercise Setup Information"), tr("Updating Data...Please Wait"), int(exercises_.size()));
        // Number of the table whose progress is on display. It starts at 0 for the exercises,
        // whose meter has just been opened.
        int table = 0;
        const bool written = writeDurations(
            core::MainDB(), exercises_, exerciseMinutes, entries_, entryMinutes,
            [&](int now, int done) {
                // A new table number means the exercises are done, and the meter is opened again
                // with the number of entries as its limit. With 12 exercises and 300 entries it
                // first counts towards 12, then towards 300; without this step the journal would
                // count against the 12.
                if (now != table) {
                    table = now;
                    core::ShowMeter(tr("Exercise Journal Entries"), tr("Updating Data...Please Wait"),
                                    int(entries_.size()));
                }
                core::UpdateMeter(QString(), done);
            },
            nullptr);
        // Closed before the result is handed back, so a write that returns false leaves no meter
        // standing either.
        core::CloseMeter();
        return written;
    };
    // Only a complete Accept ends the review; Cancel brings the window back at the next start.
    return save.store(core::MainDB(), writeAll, [] { core::clearDurationsToConvert(); });
}

// The steps depend on their order: the journal is questioned only after the exercises pass, and
// nothing is backed up or written until both have passed. A false from any step leaves the window
// open with the typed minutes still in the grids. With both grids empty no question is asked, and
// convert runs straight away.
void frmUpdateActivities::cmdOK_Click()
{
    if (!reviewExercises() || !reviewEntries())
        return;
    if (!convert())
        return;
    accept();
}

// Typed minutes are dropped with the grids, as only convert writes them.
void frmUpdateActivities::cmdCancel_Click() { reject(); }

// Must run before core calls ReviewExerciseDurations. The hook lets core open this window without
// knowing the catalogue's classes.
void installDurationReviewHook()
{
    // The window is created when the hook is called, not when it is installed, so the database is
    // read at that moment and must be open by then. It lives on the stack and is gone once the
    // modal call returns; whether the user accepted or cancelled is not passed back to the caller.
    core::pendingHooks().ReviewExerciseDurations = [] {
        frmUpdateActivities window;
        platform::Modal::showModal(window, nullptr);
    };
}

} // namespace catalogue
