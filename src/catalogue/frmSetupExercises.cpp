/*
 * Runs the dialog that lists exercises, narrows them to one list, and lets the user edit, copy,
 * delete and print them. Construction builds the controls and wires the grid, but the rows are
 * loaded only at the first show event, through the combo's own click handler. Choosing a list and
 * adding an exercise both pass listMayChange first, so typed edits are stored before the rows
 * change. Deletions meet in the grid's beforeDelete handler, which refuses pre-loaded exercises
 * and asks about the rest. Closing stores what is still pending, lowers the shared open flag and
 * announces the change.
 */
#include "catalogue/frmSetupExercises.h"

#include "catalogue/CatalogueControls.h"
#include "catalogue/ExerciseCopy.h"
#include "core/DataChanges.h"
#include "core/DesktopHelpers.h"
#include "core/HeldClose.h"
#include "core/GridLeave.h"
#include "core/InputRules.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/OptionSet.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/SaveError.h"
#include "core/UserSave.h"
#include "core/WindowHelpers.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/GridColumns.h"
#include "platform/GridKeys.h"
#include "platform/Modal.h"
#include "platform/Recordset.h"

#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace catalogue {
namespace {

// Even the full list leaves out rows whose RecordTypeID is 0. Rows where it is NULL drop out too,
// because in SQL a comparison with NULL is not true.
const QString AllListsSql = QStringLiteral(
    "SELECT activities_list.* FROM activities_list WHERE ((activities_list.RecordTypeID) <> 0) "
    "ORDER BY activities_list.ActivityDesc ASC ;");
// The placeholder takes the chosen kind, passed next to the text by cboRecordTypeActivities_Click.
// The value -1 does not get here, since it selects the unfiltered query above.
const QString OneListSql = QStringLiteral(
    "SELECT activities_list.* FROM activities_list WHERE ((activities_list.RecordTypeID) = ?) "
    "ORDER BY activities_list.ActivityDesc ASC ;");

// These three must equal the keys in the combo's items, because the click handler compares the
// combo's value with them. PreLoadedExercises is also compared with the RecordTypeID of the grid's
// rows, so it has to match the stored data as well.
constexpr int AllLists = -1;
constexpr int PreLoadedExercises = 1;
constexpr int MyExercises = 2;
constexpr int TipsTopic = 44;

} // namespace

// Only tells the user. The caller has to stop the deletion itself, as
// grdActivitiesList_BeforeDelete does by setting cancel.
void refusePreloadedExerciseDelete()
{
    platform::Modal::messageBox(QObject::tr("The Pre-Loaded exercises cannot be deleted."), platform::Buttons::Ok,
                                platform::Icon::Critical, QObject::tr("Unable to Delete Exercise"));
}

frmSetupExercises::frmSetupExercises(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSetupExercises"));
    setWindowTitle(tr("Exercise Setup"));
    buildControls();
    // Form_Load touches the grid and the check box, so it needs buildControls to have run. It
    // loads no rows; those wait for showEvent.
    Form_Load();
}

void frmSetupExercises::buildControls()
{
    pnlRecordType = caption(tr("Exercise List:"), QStringLiteral("pnlRecordType"), this);
    cboRecordTypeActivities = named(new platform::DataCombo(this), QStringLiteral("cboRecordTypeActivities"));
    cboRecordTypeActivities->columns().assign(
        {platform::GridColumnProps::make(QStringLiteral("RecordTypeID"), {}, {}, 0),
         platform::GridColumnProps::make(QStringLiteral("RecordDesc2"), tr("Exercise List"), {}, 2700)});
    cboRecordTypeActivities->columns()[0].setVisible(false);
    cboRecordTypeActivities->setBoundColumn(QStringLiteral("RecordTypeID"));
    cboRecordTypeActivities->setListField(QStringLiteral("RecordDesc2"));
    // Each item is a key, a tab and a text, in the order of the two columns above. Choosing "My
    // Exercises" thus gives the combo the value 2, while the hidden first column keeps the number
    // out of sight.
    cboRecordTypeActivities->addItem(QStringLiteral("-1\t") + tr("All Exercise Lists"));
    cboRecordTypeActivities->addItem(QStringLiteral("1\t") + tr("Pre-Loaded Exercises"));
    cboRecordTypeActivities->addItem(QStringLiteral("2\t") + tr("My Exercises"));
    // Set before the click handler is attached, so this line cannot start a reload while the grid
    // and its data source do not exist yet; buildGrid creates them below.
    cboRecordTypeActivities->setValue(AllLists);
    cboRecordTypeActivities->events().click = [this] { cboRecordTypeActivities_Click(); };
    buildGrid();

    cmdNewActivity = button(tr("New"), QStringLiteral("cmdNewActivity"),
                            tr("Click here to add a new exercise or workout to this list"), this);
    cmdCopyActivity = button(tr("Copy"), QStringLiteral("cmdCopyActivity"),
                             tr("Click here to copy the current exercise to your personal \"My Exercises\" list"), this);
    cmdDeleteActivity = button(tr("Delete"), QStringLiteral("cmdDeleteActivity"),
                               tr("Click here to delete the currently selected exercise(s) from the list"), this);
    cmdPrintExercises = button(tr("Print"), QStringLiteral("cmdPrintExercises"),
                               tr("Click here to print the currently displayed exercises"), this);
    cmdTipsExercises = button(tr("&Tips..."), QStringLiteral("cmdTipsExercises"),
                              tr("Click here to get tips for working with exercises"), this);
    cmdTipsExercises->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    cmdHelp = button(tr("&Help"), QStringLiteral("cmdHelp"), tr("Click here to get help with adding and deleting exercises"),
                     this);
    chkRecalcCalories = named(new QCheckBox(tr(" When adding to my Journal, adjust the calories"), this),
                              QStringLiteral("chkRecalcCalories"));
    pnlRecalcCalories = caption(tr("burned, based on my weight in the calendar"), QStringLiteral("pnlRecalcCalories"), this);
    // The option's sentence runs over two controls. The indent here and the zero spacing in the
    // layout below make the second half read as a continuation of the check box's text.
    pnlRecalcCalories->setIndent(24);
    cmdOK = button(tr("&OK"), QStringLiteral("cmdOK"), tr("Click here to close the exercise setup window"), this);
    connect(cmdNewActivity, &QPushButton::clicked, this, &frmSetupExercises::cmdNewActivity_Click);
    connect(cmdCopyActivity, &QPushButton::clicked, this, &frmSetupExercises::cmdCopyActivity_Click);
    connect(cmdDeleteActivity, &QPushButton::clicked, this, &frmSetupExercises::cmdDeleteActivity_Click);
    connect(cmdPrintExercises, &QPushButton::clicked, this, &frmSetupExercises::cmdPrintExercises_Click);
    connect(cmdTipsExercises, &QPushButton::clicked, this, &frmSetupExercises::cmdTipsExercises_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSetupExercises::cmdHelp_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSetupExercises::cmdOK_Click);

    auto* top = new QHBoxLayout;
    top->addWidget(pnlRecordType);
    top->addWidget(cboRecordTypeActivities);
    top->addStretch();
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {cmdNewActivity, cmdCopyActivity, cmdDeleteActivity, cmdPrintExercises, cmdTipsExercises})
        side->addWidget(b);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    // The stretch gives spare width to the grid and leaves the button column at its own size; the
    // middle row likewise takes the spare height further down.
    middle->addWidget(grdActivitiesList, 1);
    middle->addLayout(side);
    auto* option = new QVBoxLayout;
    option->setSpacing(0);
    option->addWidget(chkRecalcCalories);
    option->addWidget(pnlRecalcCalories);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(option);
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    resize(820, 560);
    // read from the top: the list's choice, the exercises and their buttons, the option, OK and Help
    core::chainTabOrder({cboRecordTypeActivities, grdActivitiesList, cmdNewActivity, cmdCopyActivity, cmdDeleteActivity,
                         cmdPrintExercises, cmdTipsExercises, chkRecalcCalories, cmdOK, cmdHelp});
}

// The order of the columns is relied on elsewhere: cmdCopyActivity_Click reads indices 0 to 6 by
// position, and DummyColumn marks where the hidden columns begin. A column inserted in the middle
// would shift both.
void frmSetupExercises::buildGrid()
{
    using platform::GridColumnProps;
    grdActivitiesList = named(new platform::DataGrid(this), QStringLiteral("grdActivitiesList"));
    grdActivitiesList->setAccessibleName(tr("Exercises"));
    grdActivitiesList->columns().assign({
        GridColumnProps::make(QStringLiteral("ActivityDesc"), tr("Exercise Description"), QStringLiteral("ActivityDesc"), 4200),
        GridColumnProps::make(QStringLiteral("Duration"), tr("# Minutes"), QStringLiteral("Duration"), 1000),
        GridColumnProps::make(QStringLiteral("Pace"), tr("Pace"), QStringLiteral("Pace"), 1000),
        GridColumnProps::make(QStringLiteral("Calories"), tr("Cal"), QStringLiteral("Calories"), 800),
        GridColumnProps::make(QStringLiteral("Amount"), tr("Dist/Weight"), QStringLiteral("Amount"), 1150),
        GridColumnProps::make(QStringLiteral("Sets"), tr("Sets"), QStringLiteral("Sets"), 650),
        GridColumnProps::make(QStringLiteral("Reps"), tr("Rep"), QStringLiteral("Reps"), 650),
        GridColumnProps::make(QStringLiteral("Dummy"), QStringLiteral("Dummy"), {}, 300),
        GridColumnProps::make(QStringLiteral("IsModified"), {}, QStringLiteral("IsModified")),
        GridColumnProps::make(QStringLiteral("RecordTypeID"), {}, QStringLiteral("RecordTypeID")),
        GridColumnProps::make(QStringLiteral("ActivityID"), {}, QStringLiteral("ActivityID")),
    });
    // Hidden columns still carry data: beforeUpdate writes IsModified, and the row handler reads
    // RecordTypeID to decide which buttons are enabled.
    for (int i = DummyColumn; i < grdActivitiesList->columns().count(); ++i)
        grdActivitiesList->column(i).setVisible(false);
    grdActivitiesList->column(0).setElided(true);
    for (int i = 1; i < DummyColumn; ++i)
        grdActivitiesList->column(i).setAlignment(Qt::AlignRight);
    // The source gets its query later, in cboRecordTypeActivities_Click, which picks it by the
    // chosen list.
    datActivitiesList = named(new platform::DataSource(core::MainDB(), this), QStringLiteral("datActivitiesList"));
    grdActivitiesList->setDataSource(datActivitiesList);
    // Editing starts switched off, and the list handler turns it on only while "My Exercises" is
    // shown. Under "All Exercise Lists" even the user's own rows are therefore read-only.
    grdActivitiesList->setAllowUpdate(false);
    wireGridEvents();
}

void frmSetupExercises::wireGridEvents()
{
    platform::GridEvents& events = grdActivitiesList->events();
    events.rowColChange = [this](auto, int) { grdActivitiesList_RowColChange(); };
    // An edited own exercise is marked before the row is written.
    events.beforeUpdate = [this](bool&) { grdActivitiesList->column(QStringLiteral("IsModified")).setValue(true); };
    events.beforeDelete = [this](bool& cancel, bool& prompt) { grdActivitiesList_BeforeDelete(cancel, prompt); };
    // The journal rows of deleted exercises went with them, by the button or the Delete key.
    events.afterDelete = [] { core::announceDataChange(core::DataChange::Catalogue); };
    // A refused deletion is told as the Delete button's, by the button or the Delete key.
    events.error = [this](platform::GridError error, const QString& description) {
        core::ShowRefusedCell(*grdActivitiesList, error, description,
                              {ModuleName, QStringLiteral("cmdDeleteActivity_Click")});
    };
    core::storeRowOnLeavingGrid(grdActivitiesList);
    events.keyDown = [this](int& keyCode, int shift) { grdActivitiesList_KeyDown(keyCode, shift); };
    // Both helpers take the same key by reference, so EnterToTab sees whatever the decimal helper
    // has left in it.
    events.keyPress = [](int& keyAscii) {
        core::KeypadDecimalKeyPress(keyAscii);
        core::EnterToTab(keyAscii);
    };
    // After a scroll the current column is DummyColumn, which is among the hidden ones.
    events.scroll = [this](int&) { grdActivitiesList->setCol(DummyColumn); };
    events.mouseDown = [this](int b, int, double x, double) { showGridPopup(*grdActivitiesList, b, x); };
    events.mouseMove = [this](int b, int, double x, double y) { addDraggedRow(*grdActivitiesList, b, x, y); };
}

void frmSetupExercises::Form_Load()
{
    grdActivitiesList->setBackColorOdd(units::OleColor(core::mainState().BackColor));
    core::mainState().SetupFormOpen = true;
    // The box is a working copy of the option. It is written back only by cmdOK_Click, so closing
    // the window another way leaves the option as it was.
    chkRecalcCalories->setChecked(core::options().RecalcCalories);
}

// A window can receive several show events, for example when it is restored after being minimised.
// Activated limits the centring and loading to the first of them, and done clears it so that a
// later showing loads afresh.
void frmSetupExercises::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (Activated)
        return;
    core::CenterForm(this);
    // Calling the handler directly loads whatever the combo holds, which is "All Exercise Lists"
    // at the first showing, without waiting for the user to pick something.
    cboRecordTypeActivities_Click();
    if (!datActivitiesList->lastError().text().isEmpty())
        core::LogError(ModuleName, QStringLiteral("Form_Activate"), datActivitiesList->lastError().text());
    Activated = true;
}

// What is typed in the listed exercises is stored before others are listed (or a new one added):
// refused, the change is held back and says why, and the list box reads again the list shown.
bool frmSetupExercises::listMayChange()
{
    if (core::storeBeforeRowsChange(core::heldIn(this, {datActivitiesList})))
        return true;
    // ShownKind is the kind last allowed to load. If list 2 is on screen and the user picks 1, a
    // refusal puts 2 back into the combo and the caller returns without reloading.
    cboRecordTypeActivities->setValue(ShownKind);
    return false;
}

void frmSetupExercises::cboRecordTypeActivities_Click()
{
    if (!listMayChange())
        return;
    const int kind = cboRecordTypeActivities->value().toInt();
    // Recorded only once listMayChange has agreed. Set any earlier, it would already hold the new
    // choice when a refusal needs the old one.
    ShownKind = kind;
    if (kind == AllLists)
        datActivitiesList->setRecordSource(AllListsSql);
    else
        datActivitiesList->setRecordSource(OneListSql, {kind});
    // Drawing is off while the rows, the edit permission and the buttons change together. Nothing
    // returns before it is switched on again at the end, and a new early exit in between would
    // have to restore it.
    grdActivitiesList->setRedraw(false);
    datActivitiesList->refresh();
    // Before the waiting events run: keys that reached a busy program with the choice edit the
    // list it chose, as on an idle one.
    grdActivitiesList->setAllowUpdate(kind == MyExercises);
    // The Copy and Delete buttons depend on the current row, so they are set again here for the
    // new rows and do not wait for the user to move in the grid.
    grdActivitiesList_RowColChange();
    QApplication::processEvents();
    grdActivitiesList->setRedraw(true);
}

// A pre-loaded exercise can be copied but not deleted with the button; an own one the reverse.
void frmSetupExercises::grdActivitiesList_RowColChange()
{
    platform::GridActiveCell cell = grdActivitiesList->activeCell();
    // Selects the cell's whole text, so typing replaces it: a cell that reads 120 gets start 0 and
    // length 3.
    cell.setSelStart(0);
    cell.setSelLength(int(cell.text().size()));
    // Exactly one of the two buttons is enabled after this. A value that does not convert to a
    // number counts as 0, hence as not pre-loaded, which enables Delete and disables Copy.
    const bool preLoaded = grdActivitiesList->column(QStringLiteral("RecordTypeID")).value().toInt() == PreLoadedExercises;
    cmdDeleteActivity->setEnabled(!preLoaded);
    cmdCopyActivity->setEnabled(preLoaded);
}

void frmSetupExercises::grdActivitiesList_KeyDown(int& keyCode, int)
{
    // Runs first because it may change the key by reference, and the test below must see the
    // result. When col() is -1 the marked rows are kept, so the key can still act on them.
    core::KeypadDecimalKeyDown(keyCode);
    // Delete inside a cell works on its text, never on rows.
    if (keyCode == platform::GridKeys::Delete && grdActivitiesList->col() != -1)
        grdActivitiesList->selBookmarks().removeAll();
}

// Edits in the listed rows are stored before the hook is told to add a record. The name passed to
// it is the object name given to the data source in buildGrid, so the two must stay equal.
void frmSetupExercises::cmdNewActivity_Click()
{
    if (!listMayChange())
        return;
    core::pendingHooks().AddRec(this, QStringLiteral("datActivitiesList"));
}

void frmSetupExercises::cmdCopyActivity_Click()
{
    // Reads the grid's columns by position, description first and reps last, matching the order
    // set in buildGrid. The marked rows play no part here.
    auto text = [this](int column) { return grdActivitiesList->column(column).text(); };
    const ExerciseCells cells{text(0), text(1), text(2), text(3), text(4), text(5), text(6)};
    const platform::Answer answer = platform::Modal::messageBox(
        tr("Copy the following exercise: ") + QStringLiteral("\r\n\r\n") + cells.description +
            QStringLiteral("\r\n\r\n") + tr(" to your personal \"My Exercises\" list?"),
        platform::Buttons::YesNo, platform::Icon::Question, tr("Copy Selected Exercise?"));
    if (answer != platform::Answer::Yes)
        return;
    core::UserSave save({ModuleName, QStringLiteral("cmdCopyActivity_Click"), tr("Error Copying Exercise"),
                         tr("An error occurred while trying to copy this exercise.")});
    platform::DbError error;
    // The copy is of a stored row: nothing typed waits for a second try.
    if (!copyToMyExercises(core::MainDB(), cells, &error))
        save.refuse(error, core::saveFailureReason(error, core::Typed::None));
    // The copy shows the next time a list is chosen.
}

// With nothing marked, the current row is marked so that the button has something to delete. When
// rows are already marked only those go, even if the current row is not among them. The question
// to the user comes from the grid's beforeDelete handler.
void frmSetupExercises::cmdDeleteActivity_Click()
{
    if (grdActivitiesList->selBookmarks().count() == 0)
        grdActivitiesList->selBookmarks().add(grdActivitiesList->bookmark());
    grdActivitiesList->deleteSelected();
}

// Rows dragged into the selection can be pre-loaded even when the current row is not.
bool frmSetupExercises::selectionHoldsPreloaded() const
{
    const platform::Recordset& rows = datActivitiesList->recordset();
    const int kind = rows.fieldIndex(QStringLiteral("RecordTypeID"));
    // One pre-loaded row is enough to refuse the whole deletion: for marked rows of kinds 2, 1 and
    // 2 the loop returns true at the second. A bookmark with no row in the recordset gives a
    // negative index and is skipped, as there is nothing to read for it.
    for (const platform::Recordset::Bookmark mark : grdActivitiesList->selBookmarks().items()) {
        const int row = rows.rowOf(mark);
        if (row >= 0 && rows.valueAt(row, kind).toInt() == PreLoadedExercises)
            return true;
    }
    return false;
}

void frmSetupExercises::grdActivitiesList_BeforeDelete(bool& cancel, bool& dispPromptMsg)
{
    // Set before the check below, so the grid's own prompt stays off on both paths and the user
    // sees only the message from this handler.
    dispPromptMsg = false;
    if (selectionHoldsPreloaded()) {
        refusePreloadedExerciseDelete();
        cancel = true;
        return;
    }
    // One marked row gets the singular wording, two or more the plural. The button marks the
    // current row before it starts the deletion, so the count is at least 1 on that path.
    const bool several = grdActivitiesList->selBookmarks().count() > 1;
    const QString text = several
        ? tr("When you delete these exercises from the list, any journal entries containing these exercises will also "
             "be deleted.  Are you sure you want to continue?")
        : tr("When you delete this exercise from the list, any journal entries containing this exercise will also be "
             "deleted.  Are you sure you want to continue?");
    const platform::Answer answer = platform::Modal::messageBox(text, platform::Buttons::YesNo, platform::Icon::Question,
                                                                tr("Warning: Delete Exercise?"));
    // Anything other than a clear Yes cancels, so the deletion goes ahead only on explicit
    // consent.
    cancel = answer != platform::Answer::Yes;
}

void frmSetupExercises::cmdPrintExercises_Click() { grdActivitiesList->printData(); }

void frmSetupExercises::cmdTipsExercises_Click() { core::ShowHelp(this, false, TipsTopic); }

void frmSetupExercises::cmdHelp_Click() { core::ShowHelp(this, false, HelpTopic); }

// A refusal of the settings file is told and keeps the window, the option as the file holds it.
void frmSetupExercises::cmdOK_Click()
{
    core::UserSave save({ModuleName, QStringLiteral("cmdOK_Click")});
    // The shared option must be set before the store, because SaveControlValues takes no arguments
    // and so cannot be handed the new value. After a successful store accept leads into done,
    // where a refused grid edit can still keep the window open.
    core::options().RecalcCalories = chkRecalcCalories->isChecked();
    if (save.storeSettings([] { core::SaveControlValues(); }))
        accept();
}

// However the window closes, the open windows follow the catalogue.
void frmSetupExercises::done(int result)
{
    // A cell refused keeps the window (told); a write that failed is asked about: nothing is
    // dropped without the user's choice.
    if (Activated && !core::storeBeforeClose(core::heldIn(this, {grdActivitiesList->dataSource()}), windowTitle()))
        return;
    // A refusal above returns before this state changes, so the next attempt to close tries the
    // store again. Once the flag is cleared, a repeated call skips the store and the announcement
    // and goes straight to QDialog::done.
    if (Activated) {
        core::mainState().SetupFormOpen = false;
        Activated = false;
        core::announceDataChange(core::DataChange::Catalogue);
    }
    QDialog::done(result);
}

} // namespace catalogue
