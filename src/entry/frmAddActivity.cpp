#include "entry/frmAddActivity.h"

#include "core/DataChanges.h"
#include "core/InputRules.h"
#include "core/InputRulesFilter.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/NamedControl.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/WindowHelpers.h"
#include "entry/AddRec.h"
#include "entry/AddRecValidation.h"
#include "entry/EntryControls.h"
#include "entry/AddRecSave.h"
#include "entry/EntryState.h"
#include "entry/ExerciseCalories.h"
#include "entry/FormCaller.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace entry {
namespace {

// The user's own exercises (kind 2) above the pre-loaded ones (kind 1), each group by description.
const QString ActivitiesListSource = QStringLiteral(
    "SELECT activities_list.* FROM activities_list WHERE activities_list.RecordTypeID <> 0 "
    "ORDER BY activities_list.RecordTypeID DESC, activities_list.ActivityDesc ASC");

constexpr double RowHeight = FieldHeight;

using core::named;

} // namespace

frmAddActivity::frmAddActivity(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddActivity"));
    setWindowTitle(tr("Add an Exercise or Workout to Your Journal"));
    buildControls();
    setFixedSize(units::twipsToPx(8400, 6135));
    if (!load()) {
        platform::Modal::messageBox(tr("An error occurred while loading your setup information."),
                                    platform::Buttons::Ok, platform::Icon::Critical, tr("Error Loading Setup Info"));
        core::LogError(QStringLiteral("frmAddActivity"), QStringLiteral("Form_Load"),
                       datActivitiesList->lastError().message);
    }
}

void frmAddActivity::buildControls()
{
    lblHeader = named(new QLabel(tr("Select a Date (if necessary), then choose an Exercise from the list below.  When "
                                    "you are through, click <OK> or double-click an exercise in the list."),
                                 this),
                      "lblHeader");
    lblHeader->setWordWrap(true);
    lblHeader->setTextFormat(Qt::PlainText);
    lblHeader->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblHeader->setMargin(4);
    place(lblHeader, 120, 120, 8160, 600);

    captionPanel(this, tr("Date:"), 120, 855, 720);
    txtDate = boxInPanel(this, 870, 855, 1500, QStringLiteral("txtDate"));
    cmdDate = dateButton(this, QStringLiteral("cmdDate"), 2400, 855);

    buildGrid();

    captionPanel(this, tr("# Minutes:"), 120, 4680, 1200);
    txtMinutes = boxInPanel(this, 1350, 4680, 900, QStringLiteral("txtMinutes"));
    txtMinutes->setAlignment(Qt::AlignRight);
    auto* minutesNote = named(new QLabel(tr("(calories will be adjusted to match new minutes)"), this), "lblMinutesNote");
    place(minutesNote, 2340, 4680, 5000, RowHeight);
    chkRecalcCalories = named(new QCheckBox(tr(" Also adjust the calories listed here, based on my weight for this day"),
                                            this),
                              "chkRecalcCalories");
    place(chkRecalcCalories, 240, 5070, 7800, RowHeight);

    cmdNewActivity = named(new QPushButton(tr("&New Exercise..."), this), "cmdNewActivity");
    cmdNewActivity->setAutoDefault(false);
    place(cmdNewActivity, 120, 5595, 1800, 375);
    cmdOK = named(new QPushButton(tr("&OK"), this), "cmdOK");
    cmdOK->setDefault(true);
    place(cmdOK, 5865, 5595, 1095, 375);
    cmdCancel = named(new QPushButton(tr("&Cancel"), this), "cmdCancel");
    cmdCancel->setAutoDefault(false);
    place(cmdCancel, 7185, 5595, 1095, 375);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddActivity::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddActivity::cmdCancel_Click);
    connect(cmdDate, &QPushButton::clicked, this, &frmAddActivity::cmdDate_Click);
    connect(cmdNewActivity, &QPushButton::clicked, this, &frmAddActivity::cmdNewActivity_Click);

    // Typed is a change the user made: a focus passing through, or a key that changes nothing, is not.
    connect(txtMinutes, &QLineEdit::textEdited, this, [this] { MinutesTyped = true; });
    txtMinutes->installEventFilter(this);
    core::installInputRules(txtMinutes, core::TextBoxRules | core::InputRule::KeypadDecimal);
    core::installInputRules(txtDate, core::TextBoxRules);

    QWidget::setTabOrder(txtDate, cmdDate);
    QWidget::setTabOrder(cmdDate, grdActivitiesList);
    QWidget::setTabOrder(grdActivitiesList, txtMinutes);
    QWidget::setTabOrder(txtMinutes, chkRecalcCalories);
    QWidget::setTabOrder(chkRecalcCalories, cmdNewActivity);
    QWidget::setTabOrder(cmdNewActivity, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdCancel);
}

void frmAddActivity::buildGrid()
{
    using platform::GridColumnProps;
    datActivitiesList = new platform::DataSource(core::MainDB(), this);
    datActivitiesList->setObjectName(QStringLiteral("datActivitiesList"));
    grdActivitiesList = named(new platform::DataGrid(this), "grdActivitiesList");
    grdActivitiesList->setAccessibleName(tr("Exercise List"));
    place(grdActivitiesList, 120, 1290, 8160, 3270);
    grdActivitiesList->columns().assign({
        GridColumnProps::make(QStringLiteral("ActivityID"), tr("ActivityID"), QStringLiteral("ActivityID"), 700),
        GridColumnProps::make(QStringLiteral("ActivityDesc"), tr("Exercise Description"), QStringLiteral("ActivityDesc"),
                              3180),
        GridColumnProps::make(QStringLiteral("Duration"), tr("# Minutes"), QStringLiteral("Duration"), 960),
        GridColumnProps::make(QStringLiteral("Pace"), tr("Pace"), QStringLiteral("Pace"), 900),
        GridColumnProps::make(QStringLiteral("Calories"), tr("Cal"), QStringLiteral("Calories"), 600),
        GridColumnProps::make(QStringLiteral("Amount"), tr("Dist/Weight"), QStringLiteral("Amount"), 1080),
        GridColumnProps::make(QStringLiteral("Sets"), tr("Sets"), QStringLiteral("Sets"), 480),
        GridColumnProps::make(QStringLiteral("Reps"), tr("Rep"), QStringLiteral("Reps"), 480),
        GridColumnProps::make(QStringLiteral("Dummy"), tr("Dummy"), QString(), 300),
    });
    grdActivitiesList->column(0).setVisible(false);
    grdActivitiesList->column(8).setVisible(false);
    // A long name ends in "..."; the list is read by its start.
    grdActivitiesList->column(1).setElided(true);
    for (int column : {2, 4})
        grdActivitiesList->column(column).setAlignment(Qt::AlignRight);
    grdActivitiesList->widenColumnsToCaptions();
    // A list to choose from: nothing is edited here.
    grdActivitiesList->setAllowUpdate(false);
    grdActivitiesList->setDataSource(datActivitiesList);

    platform::GridEvents& events = grdActivitiesList->events();
    events.dblClick = [this] { cmdOK_Click(); };
    // However the row was reached (a click, a key, a screen reader, a new exercise), as a click.
    events.rowColChange = [this](platform::DataGrid::Bookmark, int) { rowChosen(); };
}

bool frmAddActivity::load()
{
    grdActivitiesList->setBackColor(units::OleColor(core::mainState().BackColor));
    core::CenterForm(this);
    datActivitiesList->setRecordSource(ActivitiesListSource);
    entryState().AddRecCancelled = true;
    chkRecalcCalories->setChecked(core::options().RecalcCalories);
    core::pendingHooks().ApplyCrewRestrictions(objectName(), this);
    return datActivitiesList->refresh();
}

// ---- first activation ----

void frmAddActivity::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!Activated)
        firstActivation();
}

// The minutes are filled before the waiting events run: what the user typed meanwhile stays.
void frmAddActivity::firstActivation()
{
    Activated = true;
    MinutesTyped = false;
    grdActivitiesList->moveFirst();
    txtMinutes->setText(currentDuration());
    QCoreApplication::processEvents();
}

void frmAddActivity::done(int result)
{
    Activated = false;
    QDialog::done(result);
}

QString frmAddActivity::currentDuration() const
{
    return grdActivitiesList->column(QStringLiteral("Duration")).text();
}

// ---- choosing and typing ----

void frmAddActivity::rowChosen()
{
    grdActivitiesList->selBookmarks().add(grdActivitiesList->bookmark());
    if (!MinutesTyped)
        txtMinutes->setText(currentDuration());
}

bool frmAddActivity::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtMinutes && event->type() == QEvent::FocusOut && leavesInsideProgram(event))
        minutesLeft();
    return QDialog::eventFilter(watched, event);
}

// Minutes that are no number, or below 0, become the exercise's own.
void frmAddActivity::minutesLeft()
{
    const std::optional<double> minutes = units::parseNumber(txtMinutes->text());
    if (!minutes || *minutes < 0)
        txtMinutes->setText(currentDuration());
}

void frmAddActivity::cmdDate_Click() { core::ShowCalendar(txtDate); }

// ---- OK, Cancel, New Exercise ----

bool frmAddActivity::AddRecValidate()
{
    if (units::parseDate(txtDate->text()).isValid())
        return true;
    txtDate->setFocus(Qt::OtherFocusReason);
    platform::Modal::messageBox(tr("Please choose or enter a valid date for this exercise or workout."),
                                platform::Buttons::Ok, platform::Icon::Critical, tr("Invalid Date"));
    core::selectAllIn(txtDate);
    return false;
}

void frmAddActivity::cmdOK_Click()
{
    if (!AddRecValidate())
        return;
    fillBuffer();
    // A refused write keeps the dialog open with what was typed.
    if (!saveAddRecBuffer())
        return;
    entryState().AddRecCancelled = false;
    accept();
}

void frmAddActivity::fillBuffer()
{
    AddRecBuffer& v = entryState().AddRecValues;
    platform::GridColumns& columns = grdActivitiesList->columns();
    v[0] = txtDate->text();
    v[1] = columns[0].value();
    v[2] = txtMinutes->text();
    v[3] = columns[3].value();
    // The planner's dialog never scales by weight.
    const bool byWeight = chkRecalcCalories->isChecked() && chkRecalcCalories->isEnabled();
    const std::optional<double> weight = byWeight ? weightOnDay(txtDate->text()) : std::nullopt;
    v[4] = exerciseCalories(columns[4].value(), columns[2].value(), txtMinutes->text(), byWeight, weight,
                            core::options().UomID);
    v[5] = columns[5].value();
    v[6] = columns[6].value();
    v[7] = columns[7].value();
    entryState().AddRecExerciseName = columns[1].text();
}

void frmAddActivity::cmdCancel_Click()
{
    entryState().AddRecCancelled = true;
    reject();
}

void frmAddActivity::cmdNewActivity_Click()
{
    FormCaller self(this);
    AddRec(self, QStringLiteral("datActivitiesList"));
    const bool added = !entryState().AddRecCancelled;
    // The new exercise's OK does not confirm this dialog: only its own OK does.
    entryState().AddRecCancelled = true;
    // The windows that list exercises offer the new one too.
    if (added)
        core::announceDataChange(core::DataChange::Catalogue);
}

} // namespace entry
