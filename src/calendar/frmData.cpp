#include "calendar/frmData.h"

#include "calendar/DateLabel.h"
#include "calendar/DayFigures.h"
#include "calendar/GoalStats.h"
#include "calendar/MonthNavigation.h"
#include "calendar/Rewards.h"
#include "calendar/WeeklyTotals.h"
#include "calendar/WeightBox.h"
#include "calendar/WeightLoss.h"
#include "calendar/WeightStore.h"
#include "core/DesktopHelpers.h"
#include "core/InputRulesFilter.h"
#include "core/HeldClose.h"
#include "core/LeaveEntry.h"
#include "core/WindowHelpers.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/Registry.h"
#include "core/SaveError.h"
#include "core/UserSave.h"
#include "journal/NutrientModel.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "units/DateText.h"
#include "units/Twips.h"
#include "units/NumberText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>

namespace calendar {
namespace {

using units::OleColor;

constexpr OleColor White = 0xFFFFFF;
constexpr OleColor ButtonFace = units::systemColorValue(units::SystemColor::ButtonFace);
constexpr OleColor WindowBack = units::systemColorValue(units::SystemColor::Window);
constexpr double ColumnPitch = 960;
constexpr double RowPitch = 720;
constexpr int HelpContextCalendar = 41;

const QString ModuleName = QStringLiteral("frmData");

QString arrayName(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

void setBack(QWidget* control, OleColor color)
{
    QPalette palette = control->palette();
    const QColor shown = units::toQColor(color);
    if (palette.color(QPalette::Window) == shown && palette.color(QPalette::Base) == shown)
        return;
    palette.setColor(QPalette::Window, shown);
    palette.setColor(QPalette::Base, shown);
    control->setPalette(palette);
}

void setTextColor(QWidget* control, OleColor color)
{
    QPalette palette = control->palette();
    const QColor shown = units::toQColor(color);
    if (palette.color(QPalette::WindowText) == shown)
        return;
    palette.setColor(QPalette::WindowText, shown);
    control->setPalette(palette);
}

// True when the font changed.
bool setBold(QWidget* control, bool bold)
{
    if (control->font().bold() == bold)
        return false;
    QFont font = control->font();
    font.setBold(bold);
    control->setFont(font);
    return true;
}

void setFontSize(QWidget* control, double points)
{
    if (points <= 0)
        return;
    QFont font = control->font();
    font.setPointSizeF(points);
    control->setFont(font);
}

void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

QLabel* newLabel(QWidget* parent, const QString& name, const QString& text = {},
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(alignment);
    return label;
}

// A label with a background of its own and a one-pixel border: the cell and total rectangles and
// the header panels.
QLabel* newPanel(QWidget* parent, const QString& name, const QString& text = {},
                 Qt::Alignment alignment = Qt::AlignCenter)
{
    QLabel* label = newLabel(parent, name, text, alignment);
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
    return label;
}

QPushButton* newButton(QWidget* parent, const QString& name, const QString& text, const QString& picture = {})
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    if (!picture.isEmpty()) {
        const QPixmap pixmap(platform::Paths::shippedFile(picture));
        if (!pixmap.isNull()) {
            button->setIcon(QIcon(pixmap));
            button->setIconSize(pixmap.size());
        }
    }
    return button;
}

// The twips geometry of a widget as shown.
double twips(int pixels) { return units::pixelsToTwips(pixels); }

} // namespace

// ---------------------------------------------------------------------------------------------
// Building the window

frmData::frmData(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmData"));
    setWindowTitle(QStringLiteral("Calendar"));
    setAutoFillBackground(true);
    // The designed window font; controls whose size follows the window set their own.
    setFont(QFont(QStringLiteral("Arial"), 8));
    m_gridBack.fill(WindowBack);
    // Later controls lie over earlier ones: headings, then the cells (whose tops cover the
    // headings' lower edge), then the title and the month buttons.
    createHeader();
    createCells();
    createMonthControls();
    createFooter();
    createHiddenControls();
    setTabOrder();
    connectControls();
    qApp->installEventFilter(this);
    core::setLeaveEntry(
        this, [this] { return LeaveWeightEntry(); }, [this] { return typedWeightEntry(); },
        [this] { dropWeightEntry(); });
    Form_Load();
    connect(&core::dataChanges(), &core::DataChanges::changed, this, &frmData::followDataChange);
}

frmData::~frmData()
{
    // The boxes may still lose the focus while the window's parts go; nothing is committed then.
    m_closing = true;
    qApp->removeEventFilter(this);
    for (int i = 1; i <= CellCount; ++i) {
        txtData[i]->onGotFocus = nullptr;
        txtData[i]->onLeft = nullptr;
        txtData[i]->onKeyDown = nullptr;
    }
}

void frmData::place(QWidget* control, const TwipsRect& rect, ScaleRule rule)
{
    m_places.insert(control, {rect, rule});
    control->setGeometry(units::twipsToPx(rect.left, rect.top, rect.width, rect.height));
}

void frmData::createCells()
{
    // The rectangles come first, each over the one before it: neighbours overlap by a border's
    // width plus a little, so the grid shows single lines between cells.
    for (int i = 1; i <= CellCount; ++i) {
        const int c = weekdayColumnOf(i) - 1;
        const int r = weekRowOf(i) - 1;
        lblGrid[i] = newPanel(this, arrayName("lblGrid", i));
        setBack(lblGrid[i], WindowBack);
        place(lblGrid[i], {240 + ColumnPitch * c, 720 + RowPitch * r, c == 6 ? 975.0 : 1095.0, r >= 4 ? 735.0 : 795.0},
              ScaleRule::All);
    }
    for (int row = 1; row <= WeekRowCount; ++row) {
        lblTotal[row] = newPanel(this, arrayName("lblTotal", row));
        place(lblTotal[row], {7080, 720 + RowPitch * (row - 1), 855, row >= 5 ? 735.0 : 795.0}, ScaleRule::All);
        txtTotal[row] = newLabel(this, arrayName("txtTotal", row), {}, Qt::AlignCenter);
        place(txtTotal[row], {7140, 1110 + RowPitch * (row - 1), 765, 315}, ScaleRule::All);
    }
    for (int i = 1; i <= CellCount; ++i) {
        const int c = weekdayColumnOf(i) - 1;
        const int r = weekRowOf(i) - 1;
        const double left = ColumnPitch * c;
        const double top = RowPitch * r;
        txtDateGridValue[i] = new DateLabel(this);
        txtDateGridValue[i]->setObjectName(arrayName("txtDateGridValue", i));
        place(txtDateGridValue[i], {600 + left, 720 + top, 615, 225}, ScaleRule::Fixed);
        txtDateGridValue[i]->hide();
        txtDateGrid[i] = newLabel(this, arrayName("txtDateGrid", i));
        place(txtDateGrid[i], {i == 42 ? 6060.0 : 285 + left, 750 + top, 735, 225}, ScaleRule::All);
        txtLoss[i] = newLabel(this, arrayName("txtLoss", i), {}, Qt::AlignRight | Qt::AlignVCenter);
        place(txtLoss[i], {765 + left, 750 + top, 390, 195}, ScaleRule::Position);
        txtLoss[i]->hide();
        m_plainLossPalette = txtLoss[i]->palette();
        txtCalories[i] = newLabel(this, arrayName("txtCalories", i), {}, Qt::AlignCenter);
        place(txtCalories[i], {300 + left, 1005 + top, 885, 195}, ScaleRule::PositionWidth);
        txtCalories[i]->hide();
        txtData[i] = new WeightBox(i, this);
        txtData[i]->setObjectName(arrayName("txtData", i));
        txtData[i]->setAutoFillBackground(true);
        setBack(txtData[i], WindowBack);
        place(txtData[i], {300 + left, 1185 + top, 885, 240}, ScaleRule::PositionWidth);
    }
}

void frmData::createHeader()
{
    lblMonth = newPanel(this, QStringLiteral("lblMonth"));
    place(lblMonth, {240, 120, 6735, 435}, ScaleRule::All);
    static const char* const dayNames[] = {"Sun  ", "Mon  ", "Tue  ", "Wed  ", "Thu  ", "Fri  ", "Sat  "};
    for (int k = 1; k <= DaysPerWeek; ++k) {
        // the row of cells below covers the headings' lower edge: their text sits above it
        lblDay[k] = newPanel(this, QStringLiteral("lblDay%1").arg(k), QString::fromLatin1(dayNames[k - 1]),
                             Qt::AlignHCenter | Qt::AlignTop);
        place(lblDay[k], {240 + ColumnPitch * (k - 1), 480, k == 7 ? 975.0 : 1095.0, 315}, ScaleRule::All);
    }
    lblTotal1 = newPanel(this, QStringLiteral("lblTotal1"), QStringLiteral("Weekly"), Qt::AlignHCenter | Qt::AlignTop);
    place(lblTotal1, {7080, 480, 855, 315}, ScaleRule::All);
}

void frmData::createMonthControls()
{
    txtMonth = newLabel(this, QStringLiteral("txtMonth"));
    txtMonth->setFont(QFont(QStringLiteral("Arial")));
    txtMonth->setContentsMargins(6, 0, 0, 0);
    place(txtMonth, {240, 180, 3855, 315}, ScaleRule::All);
    cmdPrevMonth = newButton(this, QStringLiteral("cmdPrevMonth"), QStringLiteral("     Prev"),
                             QStringLiteral("month_prev.gif"));
    place(cmdPrevMonth, {4095, 120, 960, 375}, ScaleRule::All);
    cmdToday = newButton(this, QStringLiteral("cmdToday"), QStringLiteral("Today"));
    place(cmdToday, {5055, 120, 960, 375}, ScaleRule::All);
    cmdNextMonth = newButton(this, QStringLiteral("cmdNextMonth"), QStringLiteral("Next     "),
                             QStringLiteral("month_next.gif"));
    // the picture on the right of the caption
    cmdNextMonth->setLayoutDirection(Qt::RightToLeft);
    place(cmdNextMonth, {6015, 120, 960, 375}, ScaleRule::All);
}

void frmData::createFooter()
{
    lblNutrientID = newLabel(this, QStringLiteral("lblNutrientID"), QStringLiteral("Show Nutrient:"));
    place(lblNutrientID, {270, 5145, 1095, 240}, ScaleRule::TopOnly);
    cboNutrientID = new QComboBox(this);
    cboNutrientID->setObjectName(QStringLiteral("cboNutrientID"));
    place(cboNutrientID, {1410, 5100, 2415, 315}, ScaleRule::TopOnly);
    SSPanel35 = new QFrame(this);
    SSPanel35->setObjectName(QStringLiteral("SSPanel35"));
    place(SSPanel35, {1410, 5385, 2400, 45}, ScaleRule::TopOnly);
    SSPanel34 = new QFrame(this);
    SSPanel34->setObjectName(QStringLiteral("SSPanel34"));
    place(SSPanel34, {1395, 5400, 2445, 30}, ScaleRule::TopOnly);
    chkShowLoss = new QCheckBox(QStringLiteral(" Show Daily Loss"), this);
    chkShowLoss->setObjectName(QStringLiteral("chkShowLoss"));
    place(chkShowLoss, {4020, 5130, 1515, 255}, ScaleRule::TopOnly);
    lblTotal2 = newPanel(this, QStringLiteral("lblTotal2"), QStringLiteral("Monthly  "));
    lblTotal2->setFrameShape(QFrame::Panel);
    lblTotal2->setFrameShadow(QFrame::Raised);
    place(lblTotal2, {5040, 5100, 1095, 315}, ScaleRule::All);
    txtTotalMonth = newPanel(this, QStringLiteral("txtTotalMonth"));
    txtTotalMonth->setFrameShape(QFrame::Panel);
    txtTotalMonth->setFrameShadow(QFrame::Sunken);
    place(txtTotalMonth, {6000, 5100, 975, 315}, ScaleRule::All);
    cmdTips = newButton(this, QStringLiteral("cmdTips"), QStringLiteral("    T&ips..."));
    cmdTips->setToolTip(QStringLiteral("Click here to get tips for working with the Calendar"));
    place(cmdTips, {7080, 5100, 855, 330}, ScaleRule::All);
}

void frmData::createHiddenControls()
{
    // Designed outside the client area; the active day brings the Quick Journal button in.
    cmdDiary = newButton(this, QStringLiteral("cmdDiary"), {}, QStringLiteral("quick_journal.gif"));
    cmdDiary->setToolTip(QStringLiteral("Click here to open your Quick Journal for this day"));
    cmdDiary->setFocusPolicy(Qt::TabFocus); // a click leaves the focus in the day's box
    cmdDiary->setFlat(true);
    place(cmdDiary, {8400, 120, 345, 315}, ScaleRule::All);
    chkShowCalories = new QCheckBox(QStringLiteral(" Show Daily Nutrient Totals"), this);
    chkShowCalories->setObjectName(QStringLiteral("chkShowCalories"));
    place(chkShowCalories, {8400, 600, 2500, 255}, ScaleRule::All);
    chkShowCalories->hide();
    txtCurrentIndex = new QLineEdit(this);
    txtCurrentIndex->setObjectName(QStringLiteral("txtCurrentIndex"));
    place(txtCurrentIndex, {8400, 1000, 500, 285}, ScaleRule::All);
    txtCurrentIndex->hide();
    txtCurrentDate = new DateLabel(this);
    txtCurrentDate->setObjectName(QStringLiteral("txtCurrentDate"));
    place(txtCurrentDate, {8400, 1400, 1200, 285}, ScaleRule::All);
    txtCurrentDate->hide();
}

void frmData::setTabOrder()
{
    // Boxes 1 to 37 follow one another, then the active day's Quick Journal button (which moves to
    // the day the focus is in, so it cannot follow that day's box) and the month buttons; boxes 42
    // and 38 to 41, which never hold a day of the month shown, come after everything else.
    QList<QWidget*> order;
    for (int i = 1; i <= 37; ++i)
        order << txtData[i];
    order << cmdDiary << cmdPrevMonth << cmdNextMonth << cmdToday << cboNutrientID << chkShowLoss << cmdTips << txtData[42];
    for (int i = 38; i <= 41; ++i)
        order << txtData[i];
    core::chainTabOrder(order);
}

void frmData::connectControls()
{
    for (int i = 1; i <= CellCount; ++i) {
        txtData[i]->onGotFocus = [this](int index, Qt::FocusReason reason) { weightBoxGotFocus(index, reason); };
        txtData[i]->onLeft = [this](int index) { weightBoxLeft(index); };
        txtData[i]->onKeyDown = [this](int index, QKeyEvent* event) { return weightBoxKeyDown(index, event); };
        // Enter moves on to the next day; the keypad's decimal key types the locale's comma.
        core::installInputRules(txtData[i], core::InputRule::EnterToTab | core::InputRule::KeypadDecimal);
        for (QWidget* part : {static_cast<QWidget*>(lblGrid[i]), static_cast<QWidget*>(txtDateGrid[i]),
                              static_cast<QWidget*>(txtLoss[i]), static_cast<QWidget*>(txtCalories[i])})
            part->installEventFilter(this);
    }
    connect(cmdNextMonth, &QPushButton::clicked, this, &frmData::cmdNextMonth_Click);
    connect(cmdPrevMonth, &QPushButton::clicked, this, &frmData::cmdPrevMonth_Click);
    connect(cmdToday, &QPushButton::clicked, this, &frmData::cmdToday_Click);
    connect(cmdDiary, &QPushButton::clicked, this, &frmData::cmdDiary_Click);
    connect(cmdTips, &QPushButton::clicked, this, &frmData::cmdTips_Click);
    connect(chkShowLoss, &QCheckBox::clicked, this, &frmData::chkShowLoss_Click);
    // The hidden box follows its value, whoever changes it.
    connect(chkShowCalories, &QCheckBox::toggled, this, &frmData::chkShowCalories_Click);
    connect(cboNutrientID, &QComboBox::activated, this, &frmData::cboNutrientID_Click);
}

// ---------------------------------------------------------------------------------------------
// Loading and activation

void frmData::Form_Load()
{
    const core::Options& options = core::options();
    const OleColor profileColor = OleColor(core::mainState().BackColor);
    for (QLabel* header : {lblMonth, lblTotal1, lblTotal2})
        setBack(header, profileColor);
    for (int k = 1; k <= DaysPerWeek; ++k)
        setBack(lblDay[k], profileColor);
    for (int i = 1; i <= CellCount; ++i) {
        txtLoss[i]->setVisible(options.ShowLoss);
        txtCalories[i]->setVisible(options.ShowCalories);
    }
    {
        // The load itself did what the boxes' handlers would do.
        const QSignalBlocker blockLoss(chkShowLoss);
        const QSignalBlocker blockCalories(chkShowCalories);
        chkShowLoss->setChecked(options.ShowLoss);
        chkShowCalories->setChecked(options.ShowCalories);
    }
    fillNutrientList();
    UpdateStats();
    GetFirstDay();
    if (!todayShowsFirstMonth())
        fillFirstMonth();
    if (isSampleProfile())
        GotoNextDate();
    const QDate activeDate = core::mainState().ActiveDate;
    if (!activeDate.isValid()) {
        if (options.OpenToday) {
            cmdToday_Click();
        } else {
            GotoNextDate();
            if (!core::mainState().ActiveDate.isValid())
                cmdToday_Click();
        }
    } else {
        for (int i = 1; i <= CellCount; ++i) {
            if (txtDateGridValue[i]->date() == activeDate) {
                SetActiveDate(i);
                break;
            }
        }
    }
    core::mainState().NavButtonPressed = false;
}

void frmData::fillFirstMonth()
{
    FillCalendarDates();
    HideDays();
    FindRecords();
    if (core::options().ShowCalories)
        FillCalendarTotals();
}

bool frmData::isSampleProfile() const
{
    const QString& personId = core::mainState().CurrentPersonID;
    return personId == QLatin1String("-1") || personId == QLatin1String("-2");
}

// The load ends on today's button, which fills today's month: when that is the first month too,
// filling it before would only be done again.
bool frmData::todayShowsFirstMonth() const
{
    const QDate today = platform::Clock::today();
    return core::options().OpenToday && !core::mainState().ActiveDate.isValid() && !isSampleProfile()
        && FirstDay == firstOfMonth(today.month(), today.year()) && !weightBeingTyped();
}

void frmData::Reload()
{
    LastCellIndex = 0;
    txtCurrentIndex->clear();
    txtCurrentDate->setDate(QDate());
    for (int i = 1; i <= CellCount; ++i)
        resetCell(i);
    Form_Load();
}

void frmData::GetFirstDay()
{
    const core::MainState& state = core::mainState();
    FirstDay = firstMonthShown(platform::Clock::today(), state.ActiveDate, state.LastWeightDate);
    GridBaseDate = gridBaseDate(FirstDay);
}

void frmData::Form_Activate()
{
    focusActiveCell();
    UpdateWeeklyTotals();
}

// A list that already holds the entries is not built again: each reload of the window asks.
void frmData::fillNutrientList()
{
    const QList<NutrientComboEntry> entries = nutrientComboEntries(journal::nutrientModel());
    if (!nutrientListHolds(entries)) {
        cboNutrientID->clear();
        for (const NutrientComboEntry& entry : entries)
            cboNutrientID->addItem(entry.NutDescription, entry.NutrientID);
    }
    cboNutrientID->setCurrentIndex(cboNutrientID->findData(core::options().NutrientID));
}

bool frmData::nutrientListHolds(const QList<NutrientComboEntry>& entries) const
{
    if (cboNutrientID->count() != entries.size())
        return false;
    for (int k = 0; k < entries.size(); ++k) {
        if (cboNutrientID->itemText(k) != entries[k].NutDescription
            || cboNutrientID->itemData(k) != QVariant(entries[k].NutrientID))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The month's cells

void frmData::FillCalendarDates()
{
    setTextIfChanged(txtMonth, monthTitle(FirstDay));
    for (int i = 1; i <= CellCount; ++i) {
        const QDate day = cellDate(GridBaseDate, i);
        setTextIfChanged(txtDateGrid[i], QString::number(day.day()));
        txtDateGridValue[i]->setDate(day);
        nameCellForReaders(i, txtDateGridValue[i]->text());
    }
    SetMonthButtonCaptions();
}

// Screen readers (and the desktop tests) tell the cells apart by their day, not their place.
// Qt announces every name set, even an unchanged one.
void frmData::nameCellForReaders(int index, const QString& date)
{
    const QString name = tr("Weight on %1").arg(date);
    if (txtData[index]->accessibleName() != name)
        txtData[index]->setAccessibleName(name);
    const QString description = tr("Day figure for %1").arg(date);
    if (txtCalories[index]->accessibleDescription() != description)
        txtCalories[index]->setAccessibleDescription(description);
}

void frmData::SetMonthButtonCaptions()
{
    const MonthButtonCaptions captions = monthButtonCaptions(FirstDay);
    cmdPrevMonth->setText(captions.previous);
    cmdNextMonth->setText(captions.next);
}

void frmData::HideDays()
{
    const core::Options& options = core::options();
    auto markCell = [&](int i) {
        txtDateGrid[i]->setVisible(true);
        txtData[i]->setVisible(true);
        lblGrid[i]->setVisible(true);
        txtLoss[i]->setVisible(options.ShowLoss);
        txtCalories[i]->setVisible(options.ShowCalories);
        const bool otherMonth = isOtherMonthCell(i, txtDateGridValue[i]->date().day());
        txtData[i]->setEnabled(!otherMonth);
        txtCalories[i]->setEnabled(!otherMonth);
        const OleColor back = otherMonth ? ButtonFace : White;
        setBack(txtData[i], back);
        setGridBack(i, back);
        if (otherMonth)
            setCellBold(i, false);
    };
    for (int i = 1; i <= CellCount; ++i) {
        if (coloredByHideDays(i))
            markCell(i);
    }
    if (sixthRowHidden(txtDateGridValue[36]->date().day())) {
        for (int i = 36; i <= CellCount; ++i) {
            for (QWidget* part : {static_cast<QWidget*>(txtDateGrid[i]), static_cast<QWidget*>(txtData[i]),
                                  static_cast<QWidget*>(txtLoss[i]), static_cast<QWidget*>(lblGrid[i]),
                                  static_cast<QWidget*>(txtCalories[i])})
                part->setVisible(false);
        }
    }
    txtTotal[6]->setVisible(!lblGrid[36]->isHidden());
    lblTotal[6]->setVisible(!lblGrid[36]->isHidden());
}

// Only the first row and the last two can hold days of another month.
bool frmData::coloredByHideDays(int index) { return index <= DaysPerWeek || index >= 29; }

void frmData::clearCell(int index)
{
    txtData[index]->showStored(QString());
    setLossText(index, QString());
}

// The cells of the first row and the last two take their back from HideDays at every fill, so
// they are not made plain here only to be coloured again.
void frmData::resetCell(int index)
{
    if (!coloredByHideDays(index)) {
        setGridBack(index, WindowBack);
        setBack(txtData[index], WindowBack);
    }
    clearCell(index);
    // A palette set again, even an equal one, is passed to the label and repainted.
    if (txtLoss[index]->palette() != m_plainLossPalette)
        txtLoss[index]->setPalette(m_plainLossPalette);
    setCellBold(index, false);
    setTextIfChanged(txtCalories[index], QString());
}

void frmData::setLossText(int index, const QString& text)
{
    if (txtLoss[index]->text() == text)
        return;
    txtLoss[index]->setText(text);
    fitLossLabel(index);
}

// A loss label keeps its designed size, and grows to the left and down when its text needs more
// room, so that a long loss is never cut off.
// Where the control was drawn, in pixels.
QRect frmData::designedPlace(QWidget* widget) const
{
    const TwipsRect& r = m_places.value(widget).rect;
    return units::twipsToPx(r.left, r.top, r.width, r.height);
}

void frmData::fitLossLabel(int index)
{
    QLabel* label = txtLoss[index];
    QRect shown = designedPlace(label);
    const QFontMetrics metrics(label->font());
    const int needWidth = metrics.horizontalAdvance(label->text()) + 2;
    if (needWidth > shown.width())
        shown.setLeft(shown.right() + 1 - needWidth);
    shown.setHeight(std::max(shown.height(), metrics.height()));
    label->setGeometry(shown);
}

// The day's calories keep their designed place and grow to their font's height about their
// middle: the larger cell font of a tall main window needs more than the designed height, and
// the figure stays where it was drawn, between the day's date and its weight box.
void frmData::fitCaloriesLabel(int index)
{
    QLabel* label = txtCalories[index];
    QRect shown = designedPlace(label);
    const int extra = QFontMetrics(label->font()).height() - shown.height();
    if (extra > 0)
        shown.adjust(0, -extra / 2, 0, extra - extra / 2);
    label->setGeometry(shown);
}

void frmData::FindRecords()
{
    const std::optional<QList<DayWeight>> rows =
        monthWeights(core::MainDB(), core::mainState().CurrentPersonID.toLongLong(), txtDateGridValue[1]->date(),
                     txtDateGridValue[CellCount]->date());
    if (!rows) {
        core::pendingHooks().UnloadSplash();
        platform::Modal::messageBox(QStringLiteral("An error occurred while trying to find data for this month."),
                                    platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Error Finding Data"));
        core::LogError(ModuleName, QStringLiteral("FindRecords"), core::MainDB().lastError().text());
        return;
    }
    const int lossFactor = core::options().LossFactor;
    qsizetype next = 0;
    for (int i = 1; i <= CellCount; ++i) {
        if (next >= rows->size() || rows->at(next).date != txtDateGridValue[i]->date()) {
            clearCell(i);
            continue;
        }
        const DayWeight& day = rows->at(next++);
        txtData[i]->showStored(day.weight ? units::formatGeneral(*day.weight) : QString());
        setLossText(i, shownLossText(day.loss, lossFactor));
    }
    UpdateWeeklyTotals();
    if (!rows->isEmpty())
        ColorCodeCalendar();
}

void frmData::FillCalendarTotals()
{
    const DayFigures figures = calendar::FillCalendarTotals(txtDateGridValue[1]->date());
    if (!figures.ok())
        core::LogError(ModuleName, QStringLiteral("FillCalendarTotals"), figures.error);
    for (int i = 1; i <= CellCount; ++i)
        setTextIfChanged(txtCalories[i], figures.cells[std::size_t(i - 1)]);
}

void frmData::showMonth(const QDate& firstDay)
{
    // Another month's boxes hold other days: none of them is the box last entered.
    if (firstDay != FirstDay)
        LastCellIndex = 0;
    FirstDay = firstDay;
    GridBaseDate = gridBaseDate(firstDay);
    FillCalendarDates();
    HideDays();
    int first = 0;
    SetActiveDate(first);
    FindRecords();
    if (core::options().ShowCalories)
        FillCalendarTotals();
}

// ---------------------------------------------------------------------------------------------
// Totals and colours

void frmData::UpdateWeeklyTotals()
{
    const core::Options& options = core::options();
    std::array<CellLoss, CellCount + 1> cells;
    for (int i = 1; i <= CellCount; ++i)
        cells[i] = {!txtData[i]->isHidden(), txtData[i]->isEnabled(), txtLoss[i]->text()};
    const MonthTotals totals = monthTotals(cells, options.UomID, options.LossFactor, options.ColorCoding);
    for (int row = 1; row <= WeekRowCount; ++row) {
        setTextIfChanged(txtTotal[row], totals.weekText[row]);
        setTextColor(txtTotal[row], totals.weekColor[row]);
    }
    setTextIfChanged(txtTotalMonth, totals.monthText);
    setTextColor(txtTotalMonth, totals.monthColor);
}

void frmData::ShowOptions()
{
    UpdateWeeklyTotals();
    ColorCodeCalendar();
    if (core::options().ShowCalories)
        FillCalendarTotals();
}

// The weights, the nutrient list and the day figures as the file now holds them, once a weight
// being typed is stored. A calendar out of sight (kept aside by a profile switch) is reloaded when
// it shows again; at Log Off the main window takes it down.
void frmData::followDataChange(core::DataChange change)
{
    if (change == core::DataChange::LogOff || m_closing || isHidden() || !LeaveWeightEntry())
        return;
    FindRecords();
    fillNutrientList();
    ShowOptions();
}

void frmData::ColorCodeCalendar()
{
    const core::Options& options = core::options();
    for (int i = 1; i <= CellCount; ++i) {
        if (txtLoss[i]->isHidden() || txtLoss[i]->text().isEmpty())
            continue;
        if (const auto color = lossTextColor(txtLoss[i]->text(), options.LossFactor, options.ColorCoding))
            setTextColor(txtLoss[i], *color);
    }
}

// ---------------------------------------------------------------------------------------------
// The active day

int frmData::currentIndex() const { return txtCurrentIndex->text().toInt(); }

void frmData::setGridBack(int index, OleColor color)
{
    m_gridBack[index] = color;
    setBack(lblGrid[index], color);
}

void frmData::setCellBold(int index, bool bold)
{
    bool changed = false;
    for (QWidget* part : {static_cast<QWidget*>(txtData[index]), static_cast<QWidget*>(txtLoss[index]),
                          static_cast<QWidget*>(txtCalories[index]), static_cast<QWidget*>(txtDateGrid[index])})
        changed = setBold(part, bold) || changed;
    if (changed)
        fitLossLabel(index);
}

void frmData::makePlainDay(int index)
{
    setGridBack(index, White);
    setBack(txtData[index], White);
    setCellBold(index, false);
}

void frmData::highlightDay(int index)
{
    const OleColor profileColor = OleColor(core::mainState().BackColor);
    setGridBack(index, profileColor);
    setBack(txtData[index], profileColor);
    setCellBold(index, true);
}

void frmData::SetActiveDate(int& index)
{
    if (index == 0) {
        for (int i = 1; i <= CellCount && index == 0; ++i) {
            if (m_gridBack[i] == White)
                index = i;
        }
        if (index == 0)
            return;
    }
    const TwipsRect cell = m_places.value(lblGrid[index]).rect;
    TwipsRect button = m_places.value(cmdDiary).rect;
    button.left = cell.left + 300;
    button.top = cell.top + 15;
    place(cmdDiary, button, m_places.value(cmdDiary).rule);
    cmdDiary->raise();
    const int previous = currentIndex();
    if (previous != 0) {
        if (m_gridBack[previous] != ButtonFace)
            makePlainDay(previous);
        highlightDay(index);
    }
    txtCurrentIndex->setText(QString::number(index));
    txtCurrentDate->setDate(txtDateGridValue[index]->date());
    core::mainState().ActiveDate = txtCurrentDate->date();
    followActiveDay();
}

void frmData::followActiveDay()
{
    if (!core::mainState().QuickDiaryOpen || m_goingBack)
        return;
    if (core::pendingHooks().FollowActiveDay(txtCurrentDate->date()))
        focusActiveCell();
    else if (core::mainState().ActiveDate != txtCurrentDate->date())
        backToActiveDate();
}

// The quick journal kept its day (what was typed there could not be stored): the calendar shows
// that day active again.
void frmData::backToActiveDate()
{
    const QScopedValueRollback<bool> back(m_goingBack, true);
    const QDate day = core::mainState().ActiveDate;
    if (day.month() != FirstDay.month() || day.year() != FirstDay.year())
        showMonth(firstOfMonth(day.month(), day.year()));
    for (int i = 1; i <= CellCount; ++i) {
        if (txtDateGridValue[i]->date() == day) {
            SetActiveDate(i);
            focusActiveCell();
            return;
        }
    }
}

void frmData::GotoNextDate()
{
    int last = 0;
    for (int i = CellCount; i >= 1 && last == 0; --i) {
        if (!lblGrid[i]->isHidden() && txtData[i]->isEnabled() && !txtData[i]->text().isEmpty())
            last = i;
    }
    if (last == 0)
        return;
    int target = last;
    if (last < CellCount && !lblGrid[last + 1]->isHidden() && txtData[last + 1]->isEnabled())
        target = last + 1;
    SetActiveDate(target);
}

void frmData::GotoCalendarDate(int day, int month, int year)
{
    if (!LeaveWeightEntry())
        return;
    const QDate current = txtCurrentDate->date();
    if (current.month() != month || current.year() != year)
        showMonth(firstOfMonth(month, year));
    const QDate target = firstOfMonth(month, year).addDays(day - 1);
    for (int i = 1; i <= CellCount; ++i) {
        if (txtDateGridValue[i]->date() == target) {
            txtData[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void frmData::focusActiveCell()
{
    const int index = currentIndex();
    if (index < 1 || index > CellCount)
        return;
    WeightBox* box = txtData[index];
    if (box->isEnabled() && !box->isHidden())
        box->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Weight entry

void frmData::weightBoxGotFocus(int index, Qt::FocusReason reason)
{
    if (m_closing)
        return;
    core::mainState().NavButtonPressed = false;
    // Another day's box: what is typed replaces its weight, however the focus came. Coming back
    // into the box last entered keeps its caret.
    if (index != LastCellIndex)
        core::selectWholeTextOnEntry(txtData[index], reason);
    LastCellIndex = index;
    SetActiveDate(index);
}

// A box that got the focus by the window's activation was never made the active day; its loss
// is worked out as the active day's.
void frmData::makeActive(int index)
{
    if (currentIndex() != index)
        SetActiveDate(index);
}

void frmData::weightBoxLeft(int index)
{
    if (!m_closing)
        leaveBox(index);
}

// A box whose text is the stored one (the focus only passed it) has nothing to commit.
bool frmData::leaveBox(int index)
{
    if (index == 0 || !txtData[index]->isChanged())
        return true;
    if (!txtData_Validate(index))
        return false;
    makeActive(index);
    return txtData_LostFocus(index);
}

bool frmData::txtData_Validate(int index)
{
    WeightBox* box = txtData[index];
    const WeightCheck check = checkWeightText(box->text());
    if (check == WeightCheck::Empty)
        return true;
    const bool passes = check == WeightCheck::Valid;
    if (!passes) {
        // The focus stays: it is put back before the box appears, so it returns here afterwards.
        box->returnFocusQuietly();
        const WeightRefusal refusal = refusalFor(check);
        platform::Modal::messageBox(refusal.text, platform::Buttons::Ok, platform::Icon::Critical, refusal.title);
    }
    box->selectAll();
    return passes;
}

bool frmData::txtData_LostFocus(int index)
{
    WeightBox* box = txtData[index];
    const QString text = box->text();
    if (!box->isChanged())
        return true;
    const QDate day = txtDateGridValue[index]->date();
    if (!UpdateLossAndSave(index, text, day))
        return false;
    UpdateStats();
    // The test itself passes over a cleared weight and one left by a navigation button.
    CheckReward(RewardEntry{index, text, day}, shownCalendar(), this);
    box->markStored();
    return true;
}

ShownCalendar frmData::shownCalendar() const
{
    ShownCalendar shown;
    for (int i = 1; i <= CellCount; ++i) {
        shown.weights[std::size_t(i - 1)] = txtData[i]->text();
        shown.losses[std::size_t(i - 1)] = txtLoss[i]->text();
    }
    for (int row = 1; row <= WeekRowCount; ++row)
        shown.weekTotals[std::size_t(row - 1)] = txtTotal[row]->text();
    return shown;
}

namespace {
QString daySaveFailed() { return QStringLiteral("An error occurred while saving your data for this day."); }

// The day's weigh-in the data file refused, named by its day, with why.
QString dayRefusal(const QDate& day, qint64 personId, const platform::DbError& error)
{
    return core::refusedRow(core::rowName(day, QString()), QStringLiteral("weight_loss"), error,
                            {{QStringLiteral("PersonID"), personId}});
}
}

// The day's loss and the next weigh-in's loss are worked out first; the next weigh-in's loss, the
// removal of the day's row and its new row are then written in one transaction, and the labels
// change only once it has been written, so that a failure leaves the data and the labels as they were.
bool frmData::UpdateLossAndSave(int index, const QString& text, const QDate& day)
{
    const core::Options& options = core::options();
    const qint64 personId = core::mainState().CurrentPersonID.toLongLong();
    const int active = currentIndex() > 0 ? currentIndex() : index;
    const QDate activeDate = txtCurrentDate->date().isValid() ? txtCurrentDate->date() : day;
    // A failed write keeps the focus in the box, so that leaving it or closing tries again. The next
    // weigh-in's loss is written in the day's own transaction, so its failure leaves the weight
    // unsaved too: the box says the day's data were not saved, whichever statement failed.
    WeightBox* box = txtData[index];
    auto lossFailed = [this, box, day, personId](const platform::DbError& error) {
        box->returnFocusQuietly();
        core::ShowSaveError(daySaveFailed(), dayRefusal(day, personId, error));
        core::LogError(QStringLiteral("basMain"), QStringLiteral("UpdateLoss"), error.text());
        ColorCodeCalendar();
        return false;
    };
    const std::optional<NeighbourWeighIns> around = neighbourWeighIns(core::MainDB(), personId, activeDate);
    if (!around)
        return lossFailed(core::MainDB().lastError());
    LossInputs inputs;
    inputs.typed = typedWeight(txtData[active]->text());
    if (around->previous)
        inputs.previous = around->previous->weight;
    if (around->next)
        inputs.next = around->next->weight;
    inputs.lossFactor = options.LossFactor;
    inputs.uomId = options.UomID;
    const LossPlan plan = planLoss(inputs);

    DaySave save;
    save.personId = personId;
    save.date = day;
    save.weight = typedWeight(text);
    save.loss = storedLossFromLabel(index == active ? plan.dayLossText : txtLoss[index]->text(), options.LossFactor);
    if (plan.nextStoredLoss) {
        save.nextDate = around->next->date;
        save.nextLoss = *plan.nextStoredLoss;
    }
    const SaveResult result = saveDay(core::MainDB(), save);
    if (result.outcome == SaveOutcome::NextLossFailed)
        return lossFailed(result.error);
    if (result.outcome == SaveOutcome::DayFailed) {
        box->returnFocusQuietly();
        core::ShowSaveError(daySaveFailed(), dayRefusal(day, personId, result.error));
        core::LogError(ModuleName, QStringLiteral("txtData_LostFocus"), result.error.text());
        return false;
    }
    setLossText(active, plan.dayLossText);
    if (plan.nextStoredLoss)
        showNextLoss(active, plan.nextLossText);
    UpdateWeeklyTotals();
    ColorCodeCalendar();
    return true;
}

// The next weigh-in's label is the first weight after the day on the grid, if it is shown at all.
void frmData::showNextLoss(int index, const QString& lossText)
{
    for (int i = index + 1; i <= CellCount; ++i) {
        if (!txtData[i]->text().isEmpty()) {
            setLossText(i, lossText);
            return;
        }
    }
}

void frmData::CommitBeforeClose()
{
    const int focused = weightBoxIndex(focusWidget());
    if (focused == 0)
        return;
    // A text that its validation would refuse must not replace the stored row.
    if (!weightTextPasses(txtData[focused]->text()))
        return;
    makeActive(focused);
    const RewardsWithheld closing;
    txtData_LostFocus(currentIndex());
}

int frmData::weightBoxIndex(const QWidget* control) const
{
    for (int i = 1; i <= CellCount; ++i) {
        if (control && txtData[i] == control)
            return i;
    }
    return 0;
}

// The calendar's last focused box counts also while another window has the focus.
bool frmData::LeaveWeightEntry() { return leaveBox(weightBoxIndex(focusWidget())); }

QString frmData::typedWeightEntry() const
{
    const int index = weightBoxIndex(focusWidget());
    if (index == 0)
        return {};
    const QString day = units::shortDate(txtDateGridValue[index]->date());
    const QString typed = txtData[index]->text();
    return typed.isEmpty() ? tr("the removal of the weight for %1").arg(day)
                           : tr("the weight %1 for %2").arg(typed, day);
}

// The box shows its day's stored weight again, so that nothing is left to commit.
void frmData::dropWeightEntry()
{
    if (const int index = weightBoxIndex(focusWidget()); index != 0)
        txtData[index]->revert();
}

bool frmData::weightBoxKeyDown(int index, QKeyEvent* event)
{
    WeightBox* box = txtData[index];
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if ((!box->text().isEmpty() && !box->hasSelectedText()) || modifiers == Qt::ShiftModifier)
        return false;
    ArrowKey key;
    switch (event->key()) {
    case Qt::Key_Left: key = ArrowKey::Left; break;
    case Qt::Key_Right: key = ArrowKey::Right; break;
    case Qt::Key_Up: key = ArrowKey::Up; break;
    case Qt::Key_Down: key = ArrowKey::Down; break;
    default: return false;
    }
    const int target = arrowTarget(index, key);
    if (target == 0 || !txtData[target]->isEnabled() || txtData[target]->isHidden())
        return false;
    txtData[target]->setFocus(Qt::OtherFocusReason);
    return true;
}

// A click on another control first offers it the focus, which the weight box refuses while its
// text is refused (its leaving shows why); the click itself then goes no further either.
bool frmData::refusesClickAway(QObject* target) const
{
    const int focused = weightBoxIndex(QApplication::focusWidget());
    if (focused == 0 || !txtData[focused]->isChanged())
        return false;
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget || widget == txtData[focused] || !(widget->focusPolicy() & Qt::ClickFocus))
        return false;
    if (widget->window() != window())
        return false;
    return !weightTextPasses(txtData[focused]->text());
}

bool frmData::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && !m_closing && refusesClickAway(watched))
        return true;
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 1; i <= CellCount; ++i) {
            if (watched == lblGrid[i] || watched == txtDateGrid[i] || watched == txtLoss[i] || watched == txtCalories[i]) {
                if (txtData[i]->isEnabled() && !txtData[i]->isHidden())
                    txtData[i]->setFocus(Qt::MouseFocusReason);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Commands

void frmData::cmdNextMonth_Click()
{
    if (!LeaveWeightEntry())
        return;
    showMonth(nextMonth(FirstDay));
    focusActiveCell();
}

void frmData::cmdPrevMonth_Click()
{
    if (!LeaveWeightEntry())
        return;
    showMonth(previousMonth(FirstDay));
    focusActiveCell();
}

bool frmData::weightBeingTyped() const
{
    const int focused = weightBoxIndex(focusWidget());
    return focused != 0 && txtData[focused]->isChanged();
}

void frmData::cmdToday_Click()
{
    if (!LeaveWeightEntry())
        return;
    const QDate today = platform::Clock::today();
    showMonth(firstOfMonth(today.month(), today.year()));
    for (int i = 1; i <= CellCount; ++i) {
        if (txtDateGridValue[i]->date() == today)
            SetActiveDate(i);
    }
}

// The button takes no focus: the weight being typed is left first, as a click elsewhere would.
void frmData::cmdDiary_Click()
{
    if (LeaveWeightEntry())
        core::pendingHooks().OpenQuickDiary(txtCurrentDate->date());
}

void frmData::cmdTips_Click() { core::ShowHelp(this, false, HelpContextCalendar); }

// The choice is stored at once; a refusal of the settings file is told and the box shows the
// choice the file holds.
void frmData::chkShowLoss_Click()
{
    core::Options& options = core::options();
    core::UserSave save({QStringLiteral("frmData"), QStringLiteral("chkShowLoss_Click")});
    options.ShowLoss = chkShowLoss->isChecked();
    if (!save.storeSettings([&options] {
            core::SaveSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                    QString::fromLatin1(platform::keys::ShowLoss),
                                    options.ShowLoss ? QStringLiteral("-1") : QStringLiteral("0"));
        })) {
        chkShowLoss->setChecked(options.ShowLoss);
        return;
    }
    for (int i = 1; i <= CellCount; ++i)
        txtLoss[i]->setVisible(options.ShowLoss);
    HideDays();
    if (options.ShowLoss)
        ColorCodeCalendar();
}

void frmData::chkShowCalories_Click()
{
    core::Options& options = core::options();
    options.ShowCalories = chkShowCalories->isChecked();
    core::SaveSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                            QString::fromLatin1(platform::keys::ShowCalories),
                            options.ShowCalories ? QStringLiteral("-1") : QStringLiteral("0"));
    for (int i = 1; i <= CellCount; ++i)
        txtCalories[i]->setVisible(options.ShowCalories);
    if (options.ShowCalories)
        FillCalendarTotals();
    HideDays();
}

void frmData::cboNutrientID_Click()
{
    const QVariant id = cboNutrientID->currentData();
    if (id.isValid())
        core::options().NutrientID = id.toInt();
    if (core::options().ShowCalories)
        FillCalendarTotals();
    focusActiveCell();
}

// ---------------------------------------------------------------------------------------------
// Layout

void frmData::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

// The window paints once for the whole move instead of once per control.
void frmData::layoutControls()
{
    setUpdatesEnabled(false);
    core::MainState& state = core::mainState();
    const double viewWidth = twips(width());
    const double viewHeight = twips(height());
    if (state.LastViewWidth != 0 && viewWidth > 0 && viewHeight > 0) {
        const double ratioWidth = state.LastViewWidth / viewWidth;
        const double ratioHeight = state.LastViewHeight / viewHeight;
        if (ratioWidth != 1 || ratioHeight != 1)
            proportionalStep(ratioWidth, ratioHeight);
        fontStep();
    }
    layoutRules();
    state.LastViewWidth = int(viewWidth);
    state.LastViewHeight = int(viewHeight);
    applyPlaces();
    setUpdatesEnabled(true);
}

void frmData::proportionalStep(double ratioWidth, double ratioHeight)
{
    for (auto it = m_places.begin(); it != m_places.end(); ++it)
        it->rect = scaledRect(it->rect, it->rule, ratioWidth, ratioHeight);
}

void frmData::fontStep()
{
    for (QPushButton* button : {cmdPrevMonth, cmdToday, cmdNextMonth})
        setFontSize(button, monthButtonFontSize(m_places.value(button).rect.height));
    const double dayFont = headingFontSize(m_places.value(lblDay[1]).rect.height);
    for (int k = 1; k <= DaysPerWeek; ++k)
        setFontSize(lblDay[k], dayFont);
    const double totalFont = headingFontSize(m_places.value(lblTotal1).rect.height);
    setFontSize(lblTotal1, totalFont);
    setFontSize(lblTotal2, totalFont);
    setFontSize(txtMonth, monthTitleFontSize(m_places.value(txtMonth).rect.height));
    const bool large = largeCellFonts(twips(window()->frameGeometry().height()));
    QFont cellFont(large ? QStringLiteral("Arial") : QApplication::font().family());
    cellFont.setPointSizeF(large ? 8 : 6);
    for (int i = 1; i <= CellCount; ++i) {
        for (QLabel* label : {txtDateGrid[i], txtLoss[i], txtCalories[i]}) {
            QFont font = cellFont;
            font.setBold(label->font().bold());
            if (label->font() != font)
                label->setFont(font);
        }
    }
}

void frmData::layoutRules()
{
    HeaderPlaces places;
    places.lblDay1Left = m_places.value(lblDay[1]).rect.left;
    places.lblDay5Left = m_places.value(lblDay[5]).rect.left;
    places.lblDay6Left = m_places.value(lblDay[6]).rect.left;
    places.lblDay7Left = m_places.value(lblDay[7]).rect.left;
    places.lblDay7Width = m_places.value(lblDay[7]).rect.width;
    places.lblDay5Top = m_places.value(lblDay[5]).rect.top;
    places.lblMonthTop = m_places.value(lblMonth).rect.top;
    places.cboNutrientTop = m_places.value(cboNutrientID).rect.top;
    places.cboNutrientHeight = m_places.value(cboNutrientID).rect.height;
    places.viewAreaWidth = twips(width());
    for (QPushButton* button : {cmdPrevMonth, cmdToday, cmdNextMonth})
        places.monthButtonNeed = std::max(places.monthButtonNeed, twips(button->sizeHint().width()));
    const HeaderLayout header = headerLayout(places);
    auto& prev = m_places[cmdPrevMonth].rect;
    prev.left = header.prevLeft;
    prev.width = header.prevWidth;
    prev.height = header.buttonHeight;
    auto& today = m_places[cmdToday].rect;
    today.left = header.todayLeft;
    today.width = header.todayWidth;
    today.height = header.buttonHeight;
    auto& next = m_places[cmdNextMonth].rect;
    next.left = header.nextLeft;
    next.width = header.nextWidth;
    next.height = header.buttonHeight;
    m_places[lblMonth].rect.width = header.monthBarWidth;
    // The title ends where month buttons grown for their captions begin.
    auto& title = m_places[txtMonth].rect;
    title.width = std::min(title.width, header.prevLeft - title.left);
    m_places[SSPanel35].rect.top = header.panel35Top;
    m_places[SSPanel34].rect.top = header.panel34Top;
    m_places[lblNutrientID].rect.top = header.nutrientLabelTop;
    chkShowLoss->setVisible(header.showLossVisible);
}

void frmData::applyPlaces()
{
    for (auto it = m_places.cbegin(); it != m_places.cend(); ++it) {
        const TwipsRect& r = it->rect;
        it.key()->setGeometry(units::twipsToPx(r.left, r.top, r.width, r.height));
    }
    // The two footer controls that keep their size never cut their own text.
    for (QWidget* control : {static_cast<QWidget*>(lblNutrientID), static_cast<QWidget*>(chkShowLoss)}) {
        if (control->width() < control->sizeHint().width())
            control->resize(control->sizeHint().width(), control->height());
    }
    for (int i = 1; i <= CellCount; ++i) {
        fitLossLabel(i);
        fitCaloriesLabel(i);
    }
}

} // namespace calendar
