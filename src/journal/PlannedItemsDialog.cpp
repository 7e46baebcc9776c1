#include "journal/PlannedItemsDialog.h"

#include "core/InputRulesFilter.h"
#include "core/DataChanges.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/SaveError.h"
#include "core/UserSave.h"
#include "core/WindowHelpers.h"
#include "journal/JournalSources.h"
#include "journal/JournalViews.h"
#include "journal/JournalWindow.h"
#include "journal/frmPlannedActivities.h"
#include "journal/frmPlannedMeals.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Transaction.h"
#include "units/Colors.h"
#include "units/DateText.h"
#include "units/Twips.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <memory>

namespace journal {
namespace {

// The hidden column the current cell rests on, so that no cell editor stands open.
constexpr int ParkingColumn = 5;

QPushButton* pictureButton(const QString& name, const QString& picture, const QString& fallback,
                           const QString& tip, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    const QIcon icon(platform::Paths::shippedFile(picture));
    if (icon.isNull())
        button->setText(fallback);
    else
        button->setIcon(icon);
    button->setToolTip(tip);
    return button;
}

QLabel* panel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

PlannedItemsDialog::PlannedItemsDialog(const PlannedItemsDesign& design, JournalWindow* caller, QWidget* owner)
    : QDialog(owner), design_(design), caller_(caller)
{
    setWindowTitle(design_.caption);
    buildControls();
}

PlannedItemsDialog::~PlannedItemsDialog() = default;

QWidget* PlannedItemsDialog::buildDateRow()
{
    lblDate = new QFrame(this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    auto* row = new QHBoxLayout(lblDate);
    cmdPrev = pictureButton(QStringLiteral("cmdPrev"), QStringLiteral("month_prev.gif"), QStringLiteral("<"),
                            QStringLiteral("Click here to load the previous day"), lblDate);
    txtDate = new QLineEdit(lblDate);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    txtDate->setAccessibleName(QStringLiteral("Date"));
    core::installInputRules(txtDate, core::TextBoxRules);
    txtDate->installEventFilter(this);
    cmdDate = new QPushButton(QStringLiteral("..."), lblDate);
    cmdDate->setObjectName(QStringLiteral("cmdDate"));
    cmdDate->setToolTip(QStringLiteral("Click here to change the date"));
    cmdNext = pictureButton(QStringLiteral("cmdNext"), QStringLiteral("month_next.gif"), QStringLiteral(">"),
                            QStringLiteral("Click here to load the next day"), lblDate);
    for (QWidget* control : {static_cast<QWidget*>(cmdPrev), static_cast<QWidget*>(txtDate),
                             static_cast<QWidget*>(cmdDate), static_cast<QWidget*>(cmdNext)})
        row->addWidget(control);
    row->addStretch();
    connect(cmdPrev, &QPushButton::clicked, this, &PlannedItemsDialog::cmdPrev_Click);
    connect(cmdNext, &QPushButton::clicked, this, &PlannedItemsDialog::cmdNext_Click);
    connect(cmdDate, &QPushButton::clicked, this, &PlannedItemsDialog::cmdDate_Click);
    return lblDate;
}

void PlannedItemsDialog::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    pnlHeaderPic = panel(QStringLiteral("pnlHeaderPic"), QString(), this);
    pnlHeaderPic->setPixmap(QPixmap(platform::Paths::shippedFile(QStringLiteral("nav_planner.gif"))));
    lblHeader = panel(QStringLiteral("lblHeader"), design_.header, this);
    top->addWidget(pnlHeaderPic);
    top->addWidget(lblHeader, 1);
    layout->addLayout(top);
    layout->addWidget(buildDateRow());

    source_ = new platform::DataSource(core::MainDB(), this);
    source_->setObjectName(design_.sourceName);
    grid_ = new platform::DataGrid(this);
    grid_->setObjectName(design_.gridName);
    grid_->setMinimumHeight(180);
    layout->addWidget(grid_, 1);
    pnlNoData1 = panel(QStringLiteral("pnlNoData1"), design_.noData, this);
    pnlNoData1->hide();
    layout->addWidget(pnlNoData1);

    if (design_.kind == PlannedKind::Activities) {
        chkRecalcCalories = new QCheckBox(
            QStringLiteral(" Also adjust the calories listed here, based on my weight for this day"), this);
        chkRecalcCalories->setObjectName(QStringLiteral("chkRecalcCalories"));
        chkRecalcCalories->setChecked(core::options().RecalcCalories);
        layout->addWidget(chkRecalcCalories);
    }
    auto* buttons = new QHBoxLayout;
    cmdTemp = new QPushButton(this);
    cmdTemp->setObjectName(QStringLiteral("cmdTemp"));
    cmdTemp->setFixedSize(1, 1);
    cmdTemp->setFocusPolicy(Qt::NoFocus); // no stop, nor a click's: a reader would hear a nameless button
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdTemp);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdTemp, &QPushButton::clicked, this, &PlannedItemsDialog::cmdTemp_Click);
    connect(cmdOK, &QPushButton::clicked, this, &PlannedItemsDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PlannedItemsDialog::setUpGrid()
{
    const QString table = design_.kind == PlannedKind::Meals ? QStringLiteral("temp_planned_meals")
                                                             : QStringLiteral("temp_planned_activities");
    source_->setUpdateTable(table, {QStringLiteral("PersonID"), QStringLiteral("RecordID")});
    source_->setRecordSource(designTimeSource(table));
    grid_->columns().assign(gridColumns());
    grid_->setDataSource(source_);
    grid_->setBackColorOdd(units::OleColor(core::mainState().BackColor));
    grid_->events().change = [this] { parkOnHiddenColumn(); };
    grid_->events().error = [this](platform::GridError error, const QString& description) {
        core::ShowRefusedCell(*grid_, error, description);
    };
    source_->refresh();
    resize(int(units::twipsToPixels(design_.kind == PlannedKind::Meals ? 13200 : 13800)),
           int(units::twipsToPixels(6000)));
    // Centred at its own size: placed before it was sized, it reached past the screen's edge.
    core::CenterForm(this);
}

void PlannedItemsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    grid_->setFocus();
    parkOnHiddenColumn();
}

bool PlannedItemsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDate && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtDate_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void PlannedItemsDialog::parkOnHiddenColumn()
{
    if (grid_->columns().count() > ParkingColumn)
        grid_->setCol(ParkingColumn);
}

void PlannedItemsDialog::cmdTemp_Click() { LoadPlannedItems(); }

// A text that is no date loads nothing; the list keeps the day it shows.
void PlannedItemsDialog::LoadPlannedItems(bool focusList)
{
    const QDate day = units::parseDate(txtDate->text());
    if (!day.isValid())
        return;
    if (!fillPlannedItems(core::MainDB(), design_.kind, currentPersonParam(), day))
        core::LogError(objectName(), QStringLiteral("LoadPlanned"), core::MainDB().lastError().text());
    source_->setRecordSource(plannedItemsSource(design_.kind));
    if (!source_->refresh())
        core::LogError(objectName(), QStringLiteral("LoadPlanned"), source_->lastError().text());
    listedDay_ = day;
    listedNamed_ = plannedItemsNamed(core::MainDB(), design_.kind, currentPersonParam(), day);
    const bool none = source_->recordset().recordCount() == 0;
    pnlNoData1->setVisible(none);
    if (!none && focusList)
        grid_->setFocus();
    if (!none)
        parkOnHiddenColumn();
}

// Tab passing through the box keeps the list and its ticks; a day typed is listed, the focus going
// where the user sent it.
void PlannedItemsDialog::txtDate_LostFocus()
{
    const QDate day = units::parseDate(txtDate->text());
    if (day.isValid() && day != listedDay_)
        LoadPlannedItems(false);
}

void PlannedItemsDialog::stepDay(int days)
{
    const QDate day = units::parseDate(txtDate->text());
    if (!day.isValid())
        return;
    txtDate->setText(units::shortDate(day.addDays(days)));
    LoadPlannedItems();
}

void PlannedItemsDialog::cmdPrev_Click() { stepDay(-1); }

void PlannedItemsDialog::cmdNext_Click() { stepDay(1); }

// A cancelled picker leaves the box, and so the list, as it was. The focus stays on the button
// (the parking place would hold it out of sight) unless the picked day's rows take it.
void PlannedItemsDialog::cmdDate_Click()
{
    const QString before = txtDate->text();
    core::ShowCalendar(txtDate);
    if (txtDate->text() != before)
        LoadPlannedItems();
}

// The day the calling window shows, when the rows may move to it: the quick journal's day, or the
// journal's in its single-date view. The journal's all-dates view asks nothing.
std::optional<QDate> PlannedItemsDialog::callersDay() const
{
    if (!caller_)
        return std::nullopt;
    if (caller_->isQuickJournal() || (caller_->isJournal() && showsOneDay(*caller_)))
        return caller_->dateBoxDay();
    return std::nullopt;
}

// The caller's day when it differs from the listed one and the user wants the rows there.
std::optional<QDate> PlannedItemsDialog::askForCallersDay()
{
    const std::optional<QDate> day = callersDay();
    if (!day || !listedDay_ || *day == *listedDay_)
        return std::nullopt;
    const QString& text = caller_->isQuickJournal() ? design_.askCalendar : design_.askJournal;
    const platform::Answer answer =
        platform::Modal::messageBox(text, platform::Buttons::YesNo, platform::Icon::Question, design_.askTitle);
    if (answer != platform::Answer::Yes)
        return std::nullopt;
    return day;
}

double PlannedItemsDialog::calorieFactorFor(const std::optional<QDate>& newDay) const
{
    if (!chkRecalcCalories || !chkRecalcCalories->isChecked())
        return 1.0;
    const std::optional<QDate> day = newDay ? newDay : listedDay_;
    if (!day)
        return 1.0;
    return calorieFactor(weightOnDay(currentPersonParam(), *day), core::options().UomID);
}

// The last tick and the move are one unit, all of the ticked rows or none. A tick the data file
// refused moves nothing (the grid has told why); nor does a ticked row whose profile, food or
// exercise another program removed, or which it removed itself: the box names the row and why.
bool PlannedItemsDialog::moveTicked(const std::optional<QDate>& newDay)
{
    core::UserSave save({objectName(), QStringLiteral("cmdOK_Click")});
    std::optional<RefusedPlannedItem> refused;
    const bool moved = platform::inOneTransaction(core::MainDB(), [&] {
        if (!source_->updateRecord())
            return false;
        refused = refusedTickedItem(core::MainDB(), design_.kind, listedDay_.value_or(QDate()), listedNamed_);
        return !refused && movePlannedItems(core::MainDB(), design_.kind, newDay, calorieFactorFor(newDay));
    });
    if (moved)
        return true;
    if (refused)
        save.refuse({SQLITE_NOTFOUND, SQLITE_NOTFOUND, refused->logged, {}}, refused->shown);
    else // ticks, not text: nothing typed waits for a second try
        save.refuse(core::MainDB().lastError(), core::saveFailureReason(core::MainDB().lastError(), core::Typed::None));
    return false;
}

// The rows appear in the window that asked for them (also when the quick journal is open behind
// the journal), the user staying where they were in its grid.
void PlannedItemsDialog::refreshCaller()
{
    if (!caller_)
        return;
    platform::DataSource* rows = design_.kind == PlannedKind::Meals ? caller_->datMeals : caller_->datActivities;
    platform::DataGrid* grid = design_.kind == PlannedKind::Meals ? caller_->grdMeals : caller_->grdActivities;
    const platform::GridPlace place = grid ? grid->place() : platform::GridPlace();
    if (rows)
        rows->refresh();
    if (grid) {
        grid->refreshView();
        grid->returnTo(place);
    }
}

void PlannedItemsDialog::cmdOK_Click()
{
    if (source_->recordset().recordCount() == 0) {
        accept();
        return;
    }
    if (!moveTicked(askForCallersDay()))
        return; // the ticks stay, to try again
    refreshCaller();
    // The other windows that show the day (the calendar under the quick journal) follow.
    core::announceDataChange(core::DataChange::Journal);
    accept();
}

void openPlannedItems(PlannedKind kind, QWidget* owner, const QDate& day)
{
    JournalWindow* caller = dynamic_cast<JournalWindow*>(owner);
    std::unique_ptr<PlannedItemsDialog> dialog;
    if (kind == PlannedKind::Meals)
        dialog = std::make_unique<frmPlannedMeals>(caller, owner);
    else
        dialog = std::make_unique<frmPlannedActivities>(caller, owner);
    dialog->txtDate->setText(day.isValid() ? units::shortDate(day) : QString());
    dialog->cmdTemp->click();
    platform::Modal::showModal(*dialog, owner);
}

} // namespace journal
