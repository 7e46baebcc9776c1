// The tools window's frame: its load, its first activation, the tool list, the enabling of the
// tools' inputs, printing, help and closing.

#include "tools/frmTools.h"

#include "core/DesktopHelpers.h"
#include "core/HealthCalcs.h"
#include "core/HeldClose.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/WindowHelpers.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "tools/CaloricNeeds.h"
#include "tools/ControlLook.h"
#include "tools/ShapeBox.h"
#include "tools/ToolsPalette.h"
#include "tools/WindowSnapshot.h"
#include "tools/frmMedicalDisclaimer.h"
#include "units/DateText.h"
#include "units/NumberText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace tools {
namespace {

// The word the error log has always used for this window.
const QString LogModule = QStringLiteral("frmPlan");

// Help topics of the three tools, by the tool list's code, and of "Plan Feature Unavailable".
constexpr int PlannerHelp = 35;
constexpr int CaloricNeedsHelp = 63;
constexpr int BodyFatHelp = 65;
constexpr int RecordWeightHelp = 12;

std::optional<double> personNumber(const QString& personId) { return units::parseNumber(personId); }

// A stored number as a bound box shows it: its shortest form, empty for none.
QString fieldText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return units::shortDate(value.toDate());
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? units::formatGeneral(number) : value.toString();
}

// The stored method: 1 (or none) by a weekly amount, anything else by a date.
bool methodIsWeekly(const QString& text)
{
    const std::optional<double> method = units::parseNumber(text);
    return !method || *method == 1;
}

QString sampleProfileText()
{
    return QStringLiteral("Since a sample profile is currently loaded, the goal and starting weights match the sample "
                          "profile.  If you are not currently using the Interactive Tutorial, please load your own "
                          "profile from the Profiles menu to get started.")
        + QStringLiteral("\r\n\r\n")
        + QStringLiteral("If you are currently using the Interactive Tutorial, please take some time to experiment "
                         "with this Planner now, and then come back when the tutorial is complete.");
}

QString printQuestion()
{
    return QStringLiteral("Print the currently displayed results to your default printer?") + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Note: After clicking OK, there will be a momentary delay while your printer processes the "
                         "data, and then the page will be printed.  This is completely normal.");
}

} // namespace

frmTools::frmTools(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTools"));
    setWindowTitle(QStringLiteral("Tools and Calculators"));
    setAttribute(Qt::WA_DeleteOnClose);
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    buildFrame();
    buildPlanner();
    buildCaloricNeeds();
    buildBodyFat();
    buildToolList();

    connect(cboTools, &QComboBox::activated, this, [this] { cboTools_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    wirePlanner();
    wireCaloricNeeds();
    wireBodyFat();
    // Pending edits of the bound boxes go into the profile before the data file closes.
    connect(&core::MainDB(), &platform::Database::aboutToClose, this, [this] { saveBoundFields(); });

    Form_Load();
}

frmTools::~frmTools()
{
    if (!m_unloaded)
        Form_Unload();
}

// ---- Load ----

void frmTools::Form_Load()
{
    applyColors();
    core::CenterForm(this);
    readProfile();
    const QString unit = core::options().UomDisplay;
    lblGoalUOM->setText(unit);
    lblGoalMethodLbsWeek2->setText(unit.toLower() + QStringLiteral("/week"));
    readWeights();
}

void frmTools::applyColors()
{
    const auto profileColor = units::OleColor(core::mainState().BackColor);
    setBackColor(pnlButtons, profileColor);
    setBackColor(pnlTools1, profileColor);
    const ToolsColors colors = toolsColorsFor(core::GetNumColors());
    setBackColor(this, colors.window);
    for (QWidget* panel : {pnlPlanner, pnlBMR, pnlBodyFat})
        setBackColor(panel, colors.panels);
    QLabel* zones[3] = {pnlBodyFatChart1, pnlBodyFatChart2, pnlBodyFatChart3};
    for (int i = 0; i < 3; ++i) {
        setBackColor(pnlBMRActivity[i], colors.bands[i]);
        shpBMRActivity[i]->setFillColor(colors.bands[i]);
        setBackColor(zones[i], colors.bands[i]);
    }
}

void frmTools::readProfile()
{
    PersonID = core::mainState().CurrentPersonID;
    datPeople = PeopleRow{};
    bool isId = false;
    const int id = PersonID.trimmed().toInt(&isId);
    if (!isId)
        return;
    platform::Database& db = core::MainDB();
    const auto result = db.query(QStringLiteral("SELECT Goal, GoalMethodID, GoalMethodLbsWeek, GoalMethodDate, "
                                                "BirthDate, HeightFeet, HeightInches, GenderID "
                                                "FROM people WHERE PersonID = ?"),
                                 {id});
    if (!result) {
        logLoadFailure(QStringLiteral("Form_Load"), db.lastError().message);
        return;
    }
    if (result->rows.isEmpty())
        return;
    const QVariantList& row = result->rows.first();
    auto field = [&row](int i) { return row.value(i).isNull() ? QVariant() : row.value(i); };
    datPeople = {true,     field(0), field(1), field(2), field(3),
                 field(4), field(5), field(6), field(7)};
    txtGoal1->setText(fieldText(datPeople.Goal));
    txtGoalMethod->setText(fieldText(datPeople.GoalMethodID));
    txtGoalMethodLbsWeek->setText(fieldText(datPeople.GoalMethodLbsWeek));
    txtGoalMethodDate->setText(fieldText(datPeople.GoalMethodDate));
    m_loadedMethod = txtGoalMethod->text();
    m_loadedWeekly = txtGoalMethodLbsWeek->text();
    m_loadedDate = txtGoalMethodDate->text();
}

void frmTools::readWeights()
{
    InitialWeightDate = CurrentWeightDate = QDate();
    InitialWeight = CurrentWeight = LatestWaist = 0;
    bool isId = false;
    const int id = PersonID.trimmed().toInt(&isId);
    if (!isId)
        return;
    platform::Database& db = core::MainDB();
    const auto result = db.query(QStringLiteral("SELECT ThisDate, ThisWeight FROM weight_loss "
                                                "WHERE PersonID = ? ORDER BY ThisDate"),
                                 {id});
    if (!result) {
        logLoadFailure(QStringLiteral("Form_Load"), db.lastError().message);
        return;
    }
    if (result->rows.isEmpty())
        return;
    const QString unit = core::options().UomDisplay;
    const QVariantList& first = result->rows.first();
    InitialWeightDate = first.value(0).toDate();
    InitialWeight = first.value(1).toDouble();
    optInitialWeight->setText(QStringLiteral("Use My Initial Weight of ") + fieldText(InitialWeight) + u' ' + unit);
    const QVariantList& last = result->rows.last();
    CurrentWeightDate = last.value(0).toDate();
    CurrentWeight = last.value(1).toDouble();
    optCurrentWeight->setText(QStringLiteral("Use My Current Weight of ") + fieldText(CurrentWeight) + u' ' + unit);
}

void frmTools::logLoadFailure(const QString& procedure, const QString& description)
{
    core::LogError(LogModule, procedure, description);
}

// ---- First activation ----

bool frmTools::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

void frmTools::Form_Activate()
{
    // The preparation's boxes and windows let other activations in; they find it running.
    if (Activated || m_activating || m_unloaded || !txtGoal->isEnabled())
        return;
    m_activating = true;
    if (activationSteps()) {
        core::mainState().ToolsOpen = true;
        Activated = true;
    }
    m_activating = false;
}

// False when the window closed itself on the way.
bool frmTools::activationSteps()
{
    const std::optional<double> person = personNumber(core::mainState().CurrentPersonID);
    if (person && *person > 0 && !core::options().MedicalDisclaimer) {
        frmMedicalDisclaimer notice(this);
        platform::Modal::showModal(notice, this);
    }
    if (person && *person < 0) {
        platform::Modal::messageBox(sampleProfileText(), platform::Buttons::Ok, platform::Icon::Information,
                                    QStringLiteral("Sample Profile Loaded"));
    }
    txtGoal->setText(txtGoal1->text());
    selectGoalMethod(methodIsWeekly(txtGoalMethod->text()));
    UpdateGoalText();
    EnableToolInputs(1);
    if (!core::mainState().FirstWeightDate.isValid() && !askToRecordWeight())
        return false;
    if (!datPeople.BirthDate.isValid() && !askForBirthDate())
        return false;
    prepareTools();
    return true;
}

bool frmTools::askToRecordWeight()
{
    platform::MessageBoxRequest question;
    question.title = QStringLiteral("Plan Feature Unavailable");
    question.text = QStringLiteral("To use this feature, you need to have a starting weight recorded in the Data "
                                   "Calendar.  Would you like to do this now?");
    question.buttons = platform::Buttons::YesNo;
    question.icon = platform::Icon::Question;
    question.onHelp = [this] { core::ShowHelp(this, false, RecordWeightHelp); };
    if (platform::Modal::messageBox(question) == platform::Answer::Yes) {
        close();
        core::pendingHooks().ShowForm(QStringLiteral("frmData"));
        return false;
    }
    disableAllButClose();
    return true;
}

bool frmTools::askForBirthDate()
{
    const platform::Answer answer = platform::Modal::messageBox(
        QStringLiteral("Some of these tools require that you have entered your Gender and Birth Date into your Profile "
                       "setup.  Would you like to do this now?"),
        platform::Buttons::YesNo, platform::Icon::Question, QStringLiteral("Gender and Birth Date Required"));
    if (answer != platform::Answer::Yes)
        return true;
    close();
    core::pendingHooks().ShowOptionsWindow();
    return false;
}

void frmTools::disableAllButClose()
{
    for (QWidget* control : std::as_const(m_controls)) {
        if (control != cmdClose && control != pnlButtons)
            control->setEnabled(false);
    }
}

// The calculators' inputs from the profile.
void frmTools::prepareTools()
{
    const QDate birth = datPeople.BirthDate.toDate();
    QString age;
    if (birth.isValid()) {
        const QDate today = platform::Clock::today();
        age = core::WholeUnitsBetween(birth, core::WholeYears, today);
        if (age == QLatin1String("0"))
            age = units::formatGeneral(calendarYearsOld(birth, today));
    }
    txtBMRAge->setText(age);
    const QString goal = fieldText(datPeople.Goal);
    if (!goal.isEmpty())
        txtBMRGoal->setText(goal);
    EnableToolInputs(2);
    ClearCaloricNeedsResults();
    ShowCaloricNeedsSummary();
    if (!goal.isEmpty())
        txtBodyFatGoal->setText(goal);
    EnableToolInputs(3);
}

// ---- Tool list and inputs ----

void frmTools::chooseTool(int row)
{
    cboTools->setCurrentIndex(row);
    cboTools_Click();
}

void frmTools::cboTools_Click()
{
    const QString code = cboTools->currentData().toString();
    if (code == QLatin1String("0")) {
        showPanel(pnlPlanner);
        txtGoal->setFocus();
    } else if (code == QLatin1String("1")) {
        ShowCaloricNeedsPanel();
        cmdBMRCalculate->setFocus();
    } else if (code == QLatin1String("2")) {
        ShowBodyFatPanel();
        cmdBodyFatCalculate->setFocus();
    }
}

void frmTools::showPanel(QWidget* panel)
{
    for (QWidget* each : {pnlPlanner, pnlBMR, pnlBodyFat})
        each->setVisible(each == panel);
}

void frmTools::EnableToolInputs(int tool)
{
    auto enable = [](QWidget* box, QLabel* unit, bool on) {
        box->setEnabled(on);
        setForeColor(unit, on ? Black : Grey);
    };
    switch (tool) {
    case 1: {
        const bool weekly = methodIsWeekly(txtGoalMethod->text());
        enable(txtGoalMethodLbsWeek, lblGoalMethodLbsWeek2, weekly);
        txtGoalMethodDate->setEnabled(!weekly);
        cmdCalendar->setEnabled(!weekly);
        break;
    }
    case 2:
        enable(txtBMRAge, pnlBMRYears, !optBMRCurrentAge->isChecked());
        enable(txtBMRGoal, pnlBMRUOM, !optBMRCurrentWeight->isChecked());
        break;
    case 3:
        enable(txtBodyFatGoal, lblBodyFatUOM, !optBodyFatCurrentWeight->isChecked());
        enable(txtBodyFatWaist, lblBodyFatUOMInches, !optBodyFatCurrentWaist->isChecked());
        break;
    default:
        break;
    }
}

// ---- Print, help, close ----

void frmTools::cmdPrint_Click()
{
    const platform::Answer answer = platform::Modal::messageBox(printQuestion(), platform::Buttons::OkCancel,
                                                                platform::Icon::Question, QStringLiteral("Print Results?"));
    if (answer != platform::Answer::Ok)
        return;
    if (printWindowSnapshot(*this))
        return;
    const QString problem = platform::Printer::standard().errorText();
    core::LogError(LogModule, QStringLiteral("cmdPrint_Click"), problem);
    platform::Modal::messageBox(QStringLiteral("The results could not be printed.") + QStringLiteral("\r\n\r\n") + problem,
                                platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Print Results"));
}

void frmTools::cmdHelp_Click()
{
    const QString code = cboTools->currentData().toString();
    const int topic = code == QLatin1String("1") ? CaloricNeedsHelp : code == QLatin1String("2") ? BodyFatHelp : PlannerHelp;
    core::ShowHelp(this, false, topic);
}

// The close stores the planner's boxes first; a write the data file refuses is asked about (Try
// Again, Close Without Saving or Stay), as every window's close asks. A restart replaces the file:
// nothing can stay for it.
void frmTools::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded && !core::mainState().Restarting) {
        const core::HeldEntry planner{[this] { return saveBoundFields(); }, [this] { return core::typedIn(this); },
                                      [this] { dropBoundFields(); }};
        if (!core::storeBeforeClose(planner, windowTitle())) {
            event->ignore();
            return;
        }
    }
    if (!m_unloaded)
        Form_Unload();
    event->accept();
}

void frmTools::Form_Unload()
{
    m_unloaded = true;
    saveBoundFields();
    core::mainState().ToolsOpen = false;
    Activated = false;
}

// ---- Event wiring ----

void frmTools::onClick(QWidget* control, std::function<void()> action)
{
    m_clicks.insert(control, std::move(action));
    control->installEventFilter(this);
}

void frmTools::onFocusIn(QWidget* control, std::function<void()> action)
{
    m_focusIns.insert(control, std::move(action));
    control->installEventFilter(this);
}

void frmTools::onLeave(QWidget* control, std::function<bool()> check)
{
    m_leaves.insert(control, std::move(check));
    control->installEventFilter(this);
}

bool frmTools::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        auto* control = static_cast<QWidget*>(watched);
        // The click that tried to leave a box that kept the focus does nothing.
        if (watched == m_refusedClick) {
            m_refusedClick = nullptr;
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                button->setDown(false);
            return true;
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && control->isEnabled() && control->rect().contains(mouse->position().toPoint())
            && m_clicks.contains(watched))
            m_clicks.value(watched)();
        break;
    }
    case QEvent::FocusIn:
        if (m_focusIns.contains(watched))
            m_focusIns.value(watched)();
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* box = static_cast<QWidget*>(watched);
        // Leaving the window or opening a pop-up is no leave; Close always works.
        const bool leaves = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && QApplication::focusWidget() != cmdClose && box->isVisible() && box->isEnabled();
        if (!leaves || m_validating || m_unloaded || !m_leaves.contains(watched))
            break;
        // Nothing else checks while a box is checked or the focus goes back into it.
        m_validating = true;
        if (m_leaves.value(watched)()) {
            m_validating = false;
        } else {
            QWidget* next = QApplication::focusWidget();
            if (reason == Qt::MouseFocusReason && qobject_cast<QAbstractButton*>(next)) {
                m_refusedClick = next;
                next->installEventFilter(this);
            }
            // Back into the box once the move has finished.
            QMetaObject::invokeMethod(
                box,
                [this, box] {
                    box->setFocus(Qt::OtherFocusReason);
                    m_validating = false;
                },
                Qt::QueuedConnection);
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tools
