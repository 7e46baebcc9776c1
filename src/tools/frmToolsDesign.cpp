// The tools window's controls as designed: their names, captions, places (twips) and colours.
// What the controls do is wired in the files of the frame and of each tool.

#include "tools/frmTools.h"

#include "tools/BodyFatAssessment.h"
#include "tools/CaloricNeeds.h"
#include "tools/ControlLook.h"
#include "tools/GoalPlanner.h"
#include "tools/ShapeBox.h"
#include "tools/ShapeLine.h"
#include "tools/ToolsPalette.h"
#include "units/Rounding.h"
#include "units/Twips.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tools {
namespace {

// The measures here are twips, 1440 to the inch, so the window is 6 inches wide. The strip and a
// panel stacked give its height: 495 + 6720 = 7215.
constexpr double WindowWidth = 8640;
constexpr double StripHeight = 495;
constexpr double PanelHeight = 6720;

// The four steps' border colours: blue, purple, red, green.
constexpr std::array<units::OleColor, 4> StepBorders{0xFF0000, 0x800080, 0x0000FF, 0x008000};
// Where each step's box stands (left, top, width, height): a zig-zag down the panel.
constexpr std::array<std::array<double, 4>, 4> StepBoxes{{
    {390, 1110, 3900, 1290},
    {4500, 1680, 3900, 1650},
    {390, 2730, 3900, 1650},
    {4500, 3660, 3900, 2880},
}};
// The shadows lie a little to the lower left.
constexpr double ShadowOffset = 60;
// The activity columns.
constexpr std::array<double, 3> ColumnLefts{2595, 4395, 6195};
// The columns start 1800 apart but are 1815 wide, so neighbours overlap by 15 twips: the first
// ends at 2595 + 1815 = 4410, past the second's start at 4395. This leaves no gap between them.
constexpr double ColumnWidth = 1815;
// The caloric-needs and body-fat panels: a title, an introduction, then the rows of "Your
// Physical Profile:", each row a caption and options, paired options one row apart.
constexpr double TitleTop = 60;
// The title ends where the introduction starts: 60 + 360 = 420. A taller title needs IntroTop
// moved with it.
constexpr double TitleHeight = 360;
constexpr double IntroTop = 420;
constexpr double IntroHeight = 810;
constexpr double ProfileTop = 1275;
constexpr double GenderRow = 1560;
// A pair takes two rows of 270, so the first runs from 1890 to 2430 and leaves 60 twips before the
// second pair at 2490. The second ends at 3030, above the activity table at 3120.
constexpr double FirstPairRow = 1890;
constexpr double SecondPairRow = 2490;
constexpr double RowHeight = 270;
constexpr double RowCaptionLeft = 315;
constexpr double RowCaptionWidth = 855;
// The options start where the captions end, 315 + 855 = 1170, so a wider caption needs this moved
// too.
constexpr double OptionLeft = 1170;
// The system colour of the connector's upper lines until a column colours them.
constexpr units::OleColor InfoBackground = 0x80000018;

// Works on a copy of the control's font, so its family and other traits survive. A size of 0 keeps
// the size the control already has.
void setBold(QWidget* control, double points = 0)
{
    QFont font = control->font();
    font.setBold(true);
    if (points > 0)
        font.setPointSizeF(points);
    control->setFont(font);
}

// Changes the slant alone, so it can be combined with setBold in either order.
void setItalic(QWidget* control)
{
    QFont font = control->font();
    font.setItalic(true);
    control->setFont(font);
}

// A sunken white box that shows a value.
void makeValueBox(QLabel* box)
{
    box->setFrameShape(QFrame::Panel);
    box->setFrameShadow(QFrame::Sunken);
    box->setIndent(units::twipsToPx(60));
    setBackColor(box, White);
}

// A coloured band of a chart or table: raised, its caption centred.
void makeBand(QLabel* band, units::OleColor color)
{
    band->setFrameShape(QFrame::Panel);
    band->setFrameShadow(QFrame::Raised);
    band->setAlignment(Qt::AlignCenter);
    setBackColor(band, color);
}

} // namespace

// Creates a control under its parent, which owns and deletes it, so no caller needs to. Positions
// are relative to that parent. The body stands in this source file, so other source files cannot
// instantiate it for new control types.
template <class Control>
Control* frmTools::control(QWidget* parent, const QString& name)
{
    auto* created = new Control(parent);
    created->setObjectName(name);
    // The list gathers the controls in order of creation; those made through label() pass through
    // here as well.
    m_controls << created;
    return created;
}

// Wraps its text by default. Callers turn that off where a caption has to stay on one line, such
// as the chart's percentages.
QLabel* frmTools::label(QWidget* parent, const QString& name, const QString& caption)
{
    auto* created = control<QLabel>(parent, name);
    created->setText(caption);
    created->setWordWrap(true);
    return created;
}

// Builds the strip of buttons and the three tool panels. The panels must exist before the builders
// of the tools run, since those put their controls on them.
void frmTools::buildFrame()
{
    pnlButtons = control<QFrame>(this, "pnlButtons");
    pnlButtons->setFrameShape(QFrame::Panel);
    pnlButtons->setFrameShadow(QFrame::Raised);
    placeTwips(pnlButtons, 0, 0, WindowWidth, StripHeight);

    SSPanel17 = label(pnlButtons, "SSPanel17", QStringLiteral("Choose a Tool:"));
    SSPanel17->setWordWrap(false);
    SSPanel17->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setBold(SSPanel17);
    placeTwips(SSPanel17, 60, 75, 1350, 315);

    cboTools = control<QComboBox>(pnlButtons, "cboTools");
    placeTwips(cboTools, 1470, 75, 3960, 315);
    pnlTools1 = control<QFrame>(pnlButtons, "pnlTools1");
    // This bar and the next lie directly under the tool list: the list ends at 75 + 315 = 390,
    // this bar covers 390 to 420 and the grey one 420 to 435.
    placeTwips(pnlTools1, 1470, 390, 3960, 30);
    pnlTools2 = control<QFrame>(pnlButtons, "pnlTools2");
    setBackColor(pnlTools2, Grey);
    placeTwips(pnlTools2, 1470, 420, 3960, 15);

    cmdClose = control<QPushButton>(pnlButtons, "cmdClose");
    cmdClose->setText(QStringLiteral("&Close"));
    cmdClose->setToolTip(QStringLiteral("Click here to close the planner"));
    // The three buttons are spaced 45 twips apart: this one ends at 6615 and the next starts at
    // 6660, which ends at 7605 before the last at 7650.
    placeTwips(cmdClose, 5670, 75, 945, 345);
    cmdPrint = control<QPushButton>(pnlButtons, "cmdPrint");
    cmdPrint->setText(QStringLiteral("&Print"));
    cmdPrint->setToolTip(QStringLiteral("Click here to print this plan to your default printer"));
    placeTwips(cmdPrint, 6660, 75, 945, 345);
    cmdHelp = control<QPushButton>(pnlButtons, "cmdHelp");
    cmdHelp->setText(QStringLiteral("&Help"));
    cmdHelp->setToolTip(QStringLiteral("Click here to get help with the goal planner"));
    placeTwips(cmdHelp, 7650, 75, 900, 345);

    pnlPlanner = control<QWidget>(this, "pnlPlanner");
    pnlBMR = control<QWidget>(this, "pnlBMR");
    pnlBodyFat = control<QWidget>(this, "pnlBodyFat");
    // The three panels share one rectangle below the strip, so one at a time should be visible.
    // The planner is left visible as the first.
    for (QWidget* panel : {pnlPlanner, pnlBMR, pnlBodyFat})
        placeTwips(panel, 0, StripHeight, WindowWidth, PanelHeight);
    pnlBMR->hide();
    pnlBodyFat->hide();
    // The places are fixed and no layout manager moves them, so the window is given a fixed size
    // that just holds the strip and a panel.
    setFixedSize(units::twipsToPx(WindowWidth, StripHeight + PanelHeight));
}

void frmTools::buildToolList()
{
    const QStringList captions{QStringLiteral("Plan for My Weight Loss Goal"),
                               QStringLiteral("Calculate My Daily Caloric Needs"),
                               QStringLiteral("Check My Body Fat Percentage")};
    // The row number is stored as text in the item's data, so inserting a caption renumbers the
    // ones after it.
    for (int row = 0; row < captions.size(); ++row)
        cboTools->addItem(captions.at(row), QString::number(row));
    cboTools->setCurrentIndex(0);
}

// ---- The goal planner ----

void frmTools::buildPlanner()
{
    // The stacking on this panel follows the order of creation, with later siblings above earlier
    // ones, so the blocks below cannot be swapped freely.
    lblPlannerTitle = label(pnlPlanner, "lblPlannerTitle", QStringLiteral("Plan for Success!"));
    setBold(lblPlannerTitle, 11);
    placeTwips(lblPlannerTitle, 390, 105, 7935, 390);
    lblPlannerIntro = label(pnlPlanner, "lblPlannerIntro",
                            QStringLiteral("Do you have any goals or deadlines for reaching your ideal weight?  Here you "
                                           "can experiment with different scenarios and see what you need to do to "
                                           "achieve success."));
    placeTwips(lblPlannerIntro, 390, 510, 7935, 510);

    // Shadows first, then the boxes over them, then the click zones, then the steps' controls.
    for (int step = 0; step < 4; ++step) {
        const auto& box = StepBoxes[step];
        // The shadows take places 4 to 7 of shpCell and the boxes 0 to 3, so step 0's box has its
        // shadow at 4. The object names carry the same numbers.
        shpCell[step + 4] = control<ShapeBox>(pnlPlanner, QStringLiteral("shpCell(%1)").arg(step + 4));
        shpCell[step + 4]->setFillColor(Black);
        shpCell[step + 4]->setBorderColor(Black);
        // Moving left and down by 60 puts the first shadow at 330, 1170 behind a box at 390, 1110.
        // The sizes are equal, so a strip shows at the left and bottom edges.
        placeTwips(shpCell[step + 4], box[0] - ShadowOffset, box[1] + ShadowOffset, box[2], box[3]);
    }
    for (int step = 0; step < 4; ++step) {
        const auto& box = StepBoxes[step];
        shpCell[step] = control<ShapeBox>(pnlPlanner, QStringLiteral("shpCell(%1)").arg(step));
        // In these colours the high byte is blue and the low byte red, so 0xFFFF80 is a light
        // cyan. It sets the first step apart from the white ones.
        shpCell[step]->setFillColor(step == 0 ? 0xFFFF80 : White);
        shpCell[step]->setBorderColor(StepBorders[step]);
        shpCell[step]->setBorderWidth(2);
        placeTwips(shpCell[step], box[0], box[1], box[2], box[3]);
    }
    // The array holds the addresses of the members so that the loop can fill them. Its order is
    // that of the steps, not of the label numbers, and zoneNames must keep the same order.
    QLabel** zones[4] = {&Label7, &Label6, &Label8, &Label9};
    const char* zoneNames[4] = {"Label7", "Label6", "Label8", "Label9"};
    for (int step = 0; step < 4; ++step) {
        const auto& box = StepBoxes[step];
        *zones[step] = label(pnlPlanner, zoneNames[step], QString());
        // An empty label covers the whole box to take clicks on it. The titles and inputs are
        // created later and lie above it, so they still receive their own clicks.
        placeTwips(*zones[step], box[0], box[1], box[2], box[3]);
    }
    // As with the zones, members, names and texts are matched by position; a change to one array
    // needs the same change in the others.
    QLabel** titles[4] = {&SSPanel7, &SSPanel2, &SSPanel4, &SSPanel5};
    const char* titleNames[4] = {"SSPanel7", "SSPanel2", "SSPanel4", "SSPanel5"};
    const QString titleTexts[4] = {QStringLiteral("Step 1: Your Goal"), QStringLiteral("Step 2: Preferred Method"),
                                   QStringLiteral("Step 3: Your Starting Point"),
                                   QStringLiteral("Step 4: What You Need to do")};
    for (int step = 0; step < 4; ++step) {
        const auto& box = StepBoxes[step];
        *titles[step] = label(pnlPlanner, titleNames[step], titleTexts[step]);
        setBold(*titles[step], 9);
        setForeColor(*titles[step], StepBorders[step]);
        // The title is inset by 120 on both sides, hence the width less 240: a box 3900 wide gets
        // a title of 3660.
        placeTwips(*titles[step], box[0] + 120, box[1] + 75, box[2] - 240, 300);
    }
    // The steps' controls come after the click zones. Built earlier, they would lie under the
    // zones and could not be clicked.
    buildPlannerStep1();
    buildPlannerStep2();
    buildPlannerStep3();
    buildPlannerStep4();

    Label5 = label(pnlPlanner, "Label5",
                   QStringLiteral("Please Note: The projections here are not related to the projections found above "
                                  "your calendar.  Those statistics are based on your actual weight lost and will "
                                  "change as you enter your weight each day."));
    setItalic(Label5);
    // The note fills the space below the third step, whose box ends at 2730 + 1650 = 4380. Its
    // right edge at 4140 stays clear of the fourth step's shadow, which starts at 4440.
    placeTwips(Label5, 390, 4620, 3750, 1200);
}

// The controls are children of the panel and not of the box, so the box's corner is added to their
// places. Changing StepBoxes then moves the box and its contents together.
void frmTools::buildPlannerStep1()
{
    const auto& box = StepBoxes[0];
    Label1 = label(pnlPlanner, "Label1", QStringLiteral("What is your desired goal weight?"));
    placeTwips(Label1, box[0] + 120, box[1] + 450, box[2] - 240, 255);
    txtGoal = control<QLineEdit>(pnlPlanner, "txtGoal");
    txtGoal->setAccessibleName(QStringLiteral("Goal Weight"));
    // With the box at 390, 1110 the field stands at 1470, 1920. It ends at 2490, 75 twips before
    // the unit label at 2565.
    placeTwips(txtGoal, box[0] + 1080, box[1] + 810, 1020, 315);
    lblGoalUOM = label(pnlPlanner, "lblGoalUOM", QStringLiteral("lbs."));
    placeTwips(lblGoalUOM, box[0] + 2175, box[1] + 840, 1200, 255);
    // This field and the next are hidden and get no place or size here; they are made as controls
    // all the same, so they have names and join m_controls.
    txtGoal1 = control<QLineEdit>(pnlPlanner, "txtGoal1");
    txtGoal1->hide();
    txtGoalMethod = control<QLineEdit>(pnlPlanner, "txtGoalMethod");
    txtGoalMethod->hide();
}

void frmTools::buildPlannerStep2()
{
    const auto& box = StepBoxes[1];
    Label3 = label(pnlPlanner, "Label3", QStringLiteral("How do you want to achieve this goal?"));
    placeTwips(Label3, box[0] + 120, box[1] + 450, box[2] - 240, 255);
    optGoalLbs = control<QRadioButton>(pnlPlanner, "optGoalLbs");
    optGoalLbs->setText(QStringLiteral("By Losing"));
    placeTwips(optGoalLbs, box[0] + 180, box[1] + 840, 1560, 285);
    txtGoalMethodLbsWeek = control<QLineEdit>(pnlPlanner, "txtGoalMethodLbsWeek");
    txtGoalMethodLbsWeek->setAccessibleName(QStringLiteral("Loss per Week"));
    // Starting at 0 gives the field a number to read before the user has typed one.
    txtGoalMethodLbsWeek->setText(QStringLiteral("0"));
    placeTwips(txtGoalMethodLbsWeek, box[0] + 1800, box[1] + 825, 780, 315);
    lblGoalMethodLbsWeek2 = label(pnlPlanner, "lblGoalMethodLbsWeek2", QStringLiteral("lbs/week"));
    placeTwips(lblGoalMethodLbsWeek2, box[0] + 2655, box[1] + 855, 1140, 255);
    optGoalDate = control<QRadioButton>(pnlPlanner, "optGoalDate");
    optGoalDate->setText(QStringLiteral("By This Date"));
    // The date row lies 390 below the loss row, 1230 against 840. In both rows the text field
    // starts 15 twips above its option because it is taller.
    placeTwips(optGoalDate, box[0] + 180, box[1] + 1230, 1560, 285);
    txtGoalMethodDate = control<QLineEdit>(pnlPlanner, "txtGoalMethodDate");
    placeTwips(txtGoalMethodDate, box[0] + 1800, box[1] + 1215, 1260, 315);
    cmdCalendar = control<QPushButton>(pnlPlanner, "cmdCalendar");
    cmdCalendar->setText(QStringLiteral("..."));
    cmdCalendar->setToolTip(QStringLiteral("Choose a date"));
    placeTwips(cmdCalendar, box[0] + 3120, box[1] + 1215, 390, 315);
    // The group ties the two methods together so that choosing one releases the other. Neither is
    // checked here.
    auto* method = new QButtonGroup(this);
    method->addButton(optGoalLbs);
    method->addButton(optGoalDate);
}

void frmTools::buildPlannerStep3()
{
    const auto& box = StepBoxes[2];
    // The frame is the parent of the two options below, which makes them exclusive between
    // themselves without a button group and apart from the options of step 2.
    Picture1 = control<QFrame>(pnlPlanner, "Picture1");
    setBackColor(Picture1, White);
    placeTwips(Picture1, box[0] + 120, box[1] + 450, box[2] - 240, 630);
    optInitialWeight = control<QRadioButton>(Picture1, "optInitialWeight");
    optInitialWeight->setText(QStringLiteral("Use My Initial Weight"));
    // Measured from the frame's corner, not the panel's. The frame is 3660 wide and the option
    // 3540, which leaves 60 at either side.
    placeTwips(optInitialWeight, 60, 30, box[2] - 360, 285);
    optCurrentWeight = control<QRadioButton>(Picture1, "optCurrentWeight");
    optCurrentWeight->setText(QStringLiteral("Use My Current Weight"));
    placeTwips(optCurrentWeight, 60, 315, box[2] - 360, 285);
    optInitialWeight->setChecked(true);
    cmdCalculate = control<QPushButton>(pnlPlanner, "cmdCalculate");
    // The mnemonic is on the a, as C already belongs to the Close button.
    cmdCalculate->setText(QStringLiteral("C&alculate Plan"));
    setBold(cmdCalculate);
    placeTwips(cmdCalculate, box[0] + 1005, box[1] + 1170, 1980, 375);
}

void frmTools::buildPlannerStep4()
{
    const auto& box = StepBoxes[3];
    txtGoalConstraint = label(pnlPlanner, "txtGoalConstraint", QString());
    txtGoalConstraint->setAlignment(Qt::AlignCenter);
    txtGoalConstraint->setMargin(units::twipsToPx(60));
    // The text starts 420 below the top of the box, under the title, and the height less 540 ends
    // it 120 above the bottom: 2880 - 540 = 2340.
    placeTwips(txtGoalConstraint, box[0] + 120, box[1] + 420, box[2] - 240, box[3] - 540);
}

// ---- The caloric-needs estimator ----

void frmTools::buildCaloricNeeds()
{
    // Builds the panel from top to bottom. The connector has to come last because it takes its x
    // from the columns and pushes the table's boxes to the back.
    SSPanel18 = label(pnlBMR, "SSPanel18", QStringLiteral("Estimating Your Caloric Needs:"));
    setBold(SSPanel18, 11);
    placeTwips(SSPanel18, 315, TitleTop, 8010, TitleHeight);
    SSPanel20 = label(pnlBMR, "SSPanel20",
                      QStringLiteral("Your Basal Metabolic Rate (BMR) is the number of calories your body needs to "
                                     "function when at rest.  By determining your BMR, you can get an idea of how your "
                                     "body burns calories under certain levels of daily activity.  Click the <Calculate "
                                     "Now> button to see your daily caloric requirements."));
    placeTwips(SSPanel20, 315, IntroTop, 8010, IntroHeight);
    buildCaloricProfile();
    buildCaloricResults();
    buildActivityTable();
    pnlBMRSummary = label(pnlBMR, "pnlBMRSummary", QString());
    pnlBMRSummary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The advice starts at 4485, just below the lower end of the connector's lines at 4425 and of
    // their shadows at 4440.
    placeTwips(pnlBMRSummary, 315, 4485, 8010, 1680);
    buildConnector();
}

void frmTools::buildCaloricProfile()
{
    SSPanel19 = label(pnlBMR, "SSPanel19", QStringLiteral("Your Physical Profile:"));
    setBold(SSPanel19);
    placeTwips(SSPanel19, RowCaptionLeft, ProfileTop, 3600, RowHeight);

    SSPanel9 = label(pnlBMR, "SSPanel9", QStringLiteral("Gender:"));
    placeTwips(SSPanel9, RowCaptionLeft, GenderRow, RowCaptionWidth, RowHeight);
    // Left empty here; ShowCaloricNeedsPanel fills the gender, and the height too when both its
    // parts are known.
    pnlBMRGender = label(pnlBMR, "pnlBMRGender", QString());
    makeValueBox(pnlBMRGender);
    placeTwips(pnlBMRGender, OptionLeft, GenderRow, 1140, RowHeight);
    SSPanel11 = label(pnlBMR, "SSPanel11", QStringLiteral("Height:"));
    placeTwips(SSPanel11, 2430, GenderRow, 735, RowHeight);
    pnlBMRHeight = label(pnlBMR, "pnlBMRHeight", QString());
    makeValueBox(pnlBMRHeight);
    placeTwips(pnlBMRHeight, 3165, GenderRow, 1350, RowHeight);

    SSPanel12 = label(pnlBMR, "SSPanel12", QStringLiteral("Weight:"));
    placeTwips(SSPanel12, RowCaptionLeft, FirstPairRow, RowCaptionWidth, RowHeight);
    optBMRCurrentWeight = control<QRadioButton>(pnlBMR, "optBMRCurrentWeight");
    optBMRCurrentWeight->setText(QStringLiteral("Use My Current Weight"));
    placeTwips(optBMRCurrentWeight, OptionLeft, FirstPairRow, 3450, RowHeight);
    optBMRGoalWeight = control<QRadioButton>(pnlBMR, "optBMRGoalWeight");
    optBMRGoalWeight->setText(QStringLiteral("Use My Goal Weight:"));
    placeTwips(optBMRGoalWeight, OptionLeft, FirstPairRow + RowHeight, 2070, RowHeight);
    // The goal field and its unit sit on a frame of their own, so their places are relative to it.
    // The frame starts 30 above the row because the field, at 300, is taller than a row of 270.
    SSPanel1 = control<QFrame>(pnlBMR, "SSPanel1");
    placeTwips(SSPanel1, 3240, FirstPairRow + RowHeight - 30, 1380, 315);
    txtBMRGoal = control<QLineEdit>(SSPanel1, "txtBMRGoal");
    placeTwips(txtBMRGoal, 0, 0, 780, 300);
    pnlBMRUOM = label(SSPanel1, "pnlBMRUOM", QStringLiteral("lbs."));
    placeTwips(pnlBMRUOM, 840, 30, 540, 255);
    optBMRCurrentWeight->setChecked(true);
    // Radio buttons of one parent are exclusive among themselves unless they are grouped, and both
    // pairs share pnlBMR. The group must exist before the age option is checked below, or that
    // check would release the weight option.
    auto* weight = new QButtonGroup(this);
    weight->addButton(optBMRCurrentWeight);
    weight->addButton(optBMRGoalWeight);

    SSPanel10 = label(pnlBMR, "SSPanel10", QStringLiteral("Age:"));
    placeTwips(SSPanel10, RowCaptionLeft, SecondPairRow, RowCaptionWidth, RowHeight);
    optBMRCurrentAge = control<QRadioButton>(pnlBMR, "optBMRCurrentAge");
    optBMRCurrentAge->setText(QStringLiteral("Use My Current Age"));
    placeTwips(optBMRCurrentAge, OptionLeft, SecondPairRow, 2070, RowHeight);
    optBMROtherAge = control<QRadioButton>(pnlBMR, "optBMROtherAge");
    optBMROtherAge->setText(QStringLiteral("Use Another Age:"));
    placeTwips(optBMROtherAge, OptionLeft, SecondPairRow + RowHeight, 2070, RowHeight);
    txtBMRAge = control<QLineEdit>(pnlBMR, "txtBMRAge");
    placeTwips(txtBMRAge, 3240, SecondPairRow + RowHeight - 30, 780, 300);
    pnlBMRYears = label(pnlBMR, "pnlBMRYears", QStringLiteral("Years"));
    placeTwips(pnlBMRYears, 4080, SecondPairRow + RowHeight, 540, 255);
    optBMRCurrentAge->setChecked(true);
    // Grouping the ages also keeps them apart from the activity options, which are made later on
    // the same panel.
    auto* age = new QButtonGroup(this);
    age->addButton(optBMRCurrentAge);
    age->addButton(optBMROtherAge);
}

void frmTools::buildCaloricResults()
{
    cmdBMRCalculate = control<QPushButton>(pnlBMR, "cmdBMRCalculate");
    cmdBMRCalculate->setText(QStringLiteral("Calculate Now"));
    setBold(cmdBMRCalculate);
    placeTwips(cmdBMRCalculate, 5655, ProfileTop, 1800, 375);
    pnlBMRResults1 = label(pnlBMR, "pnlBMRResults1", caloricNeedsLeadIn());
    pnlBMRResults1->setAlignment(Qt::AlignCenter);
    // The four result lines are stacked without gaps: 1665 + 420 = 2085, + 345 = 2430, + 225 =
    // 2655. A change to one height shifts the tops of those below.
    placeTwips(pnlBMRResults1, 4725, 1665, 3660, 420);
    // The figure is sample text; an estimate replaces it and ClearCaloricNeedsResults removes it.
    pnlBMRValue = label(pnlBMR, "pnlBMRValue", QStringLiteral("1200 Calories."));
    pnlBMRValue->setAlignment(Qt::AlignCenter);
    setBold(pnlBMRValue, 10);
    placeTwips(pnlBMRValue, 4725, 2085, 3660, 345);
    pnlBMRResults2 = label(pnlBMR, "pnlBMRResults2", QStringLiteral("This is your BMR."));
    pnlBMRResults2->setAlignment(Qt::AlignCenter);
    placeTwips(pnlBMRResults2, 4725, 2430, 3660, 225);
    pnlBMRResults3 = label(pnlBMR, "pnlBMRResults3", QStringLiteral("Now click on your activity level in the chart below."));
    pnlBMRResults3->setAlignment(Qt::AlignCenter);
    setItalic(pnlBMRResults3);
    placeTwips(pnlBMRResults3, 4725, 2655, 3660, 420);
    // These two lines make sense only beside a result, so they stay hidden until
    // cmdBMRCalculate_Click shows them.
    pnlBMRResults2->hide();
    pnlBMRResults3->hide();
}

void frmTools::buildActivityTable()
{
    SSPanel16 = label(pnlBMR, "SSPanel16", QStringLiteral("If your daily activity level is =>"));
    SSPanel16->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setBold(SSPanel16);
    placeTwips(SSPanel16, 195, 3150, 2340, 510);
    SSPanel26 = label(pnlBMR, "SSPanel26", QStringLiteral("Your body will burn =>"));
    SSPanel26->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setBold(SSPanel26);
    placeTwips(SSPanel26, 195, 3810, 2340, RowHeight);

    // The body-fat chart asks for its colours with the same argument, so the bands of both tools
    // match.
    const ToolsColors colors = toolsColorsFor(257);
    m_activityGroup = new QButtonGroup(this);
    for (int column = 0; column < 3; ++column) {
        const double left = ColumnLefts[column];
        const ActivityLevel& level = activityLevels()[column];
        shpBMRActivity[column] = control<ShapeBox>(pnlBMR, QStringLiteral("shpBMRActivity(%1)").arg(column));
        shpBMRActivity[column]->setFillColor(colors.bands[column]);
        shpBMRActivity[column]->setBorderColor(Grey);
        // The box encloses the option, the examples and the figure. It ends at 3120 + 990 = 4110,
        // where the figure also ends: 3795 + 315.
        placeTwips(shpBMRActivity[column], left, 3120, ColumnWidth, 990);
        optBMRActivity[column] = control<QRadioButton>(pnlBMR, QStringLiteral("optBMRActivity(%1)").arg(column));
        optBMRActivity[column]->setText(level.caption);
        setBold(optBMRActivity[column]);
        placeTwips(optBMRActivity[column], left + 90, 3150, ColumnWidth - 150, RowHeight);
        // The button's id is its column number, which ShowCaloricNeedsSummary uses to index the
        // levels and the figures. No column is checked at first, so the id read there is -1.
        m_activityGroup->addButton(optBMRActivity[column], column);
        pnlBMRActivityDesc[column] =
            label(pnlBMR, QStringLiteral("pnlBMRActivityDesc(%1)").arg(column), level.examples);
        pnlBMRActivityDesc[column]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // A copy of the font is reduced to 7 points so that the examples fit the 375 twips between
        // the option and the figure.
        QFont small = pnlBMRActivityDesc[column]->font();
        small.setPointSizeF(7);
        pnlBMRActivityDesc[column]->setFont(small);
        placeTwips(pnlBMRActivityDesc[column], left + 45, 3420, ColumnWidth - 90, 375);
        // Sample figures of 1600, 2000 and 2400 calories stand here until the first estimate or
        // clearing.
        pnlBMRActivity[column] = label(pnlBMR, QStringLiteral("pnlBMRActivity(%1)").arg(column),
                                       QStringLiteral("%1 Calories").arg(1600 + 400 * column));
        // The background set here is more than decoration: ShowCaloricNeedsSummary reads it back
        // to colour the connector.
        makeBand(pnlBMRActivity[column], colors.bands[column]);
        setBold(pnlBMRActivity[column]);
        placeTwips(pnlBMRActivity[column], left, 3795, ColumnWidth, 315);
    }
}

void frmTools::buildConnector()
{
    // The first three lines form the coloured path and the last three its shadow in the same
    // order, so an index below 3 tells the two apart.
    ShapeLine** lines[6] = {&Line1, &Line2, &Line3, &Line4, &Line5, &Line6};
    const char* names[6] = {"Line1", "Line2", "Line3", "Line4", "Line5", "Line6"};
    for (int i = 0; i < 6; ++i) {
        *lines[i] = control<ShapeLine>(pnlBMR, names[i]);
        (*lines[i])->setLineWidth(i < 3 ? 2 : 1);
        (*lines[i])->setLineColor(i < 3 ? InfoBackground : Grey);
        (*lines[i])->hide();
    }
    // The first column serves as the starting place. ShowCaloricNeedsSummary later moves the ends
    // at the column and keeps the heights and the left end set here.
    const double x = activityLevels()[0].connectorX;
    // The path goes down from the column, left to 600 and down to the advice. It starts at 4080,
    // 30 twips inside the table's lower edge at 4110, so no gap shows between them.
    Line1->setPoints(x, 4080, x, 4260);
    Line2->setPoints(x, 4260, 600, 4260);
    Line3->setPoints(600, 4260, 600, 4425);
    Line4->setPoints(x + 15, 4110, x + 15, 4290);
    // The level shadow is 15 lower than its line, 4275 against 4260, but starts at the same x. The
    // upright ones are shifted 15 to the right.
    Line5->setPoints(x, 4275, 600, 4275);
    Line6->setPoints(615, 4290, 615, 4440);
    // The shadows lie under the lines they follow.
    for (ShapeLine* shadow : {Line4, Line5, Line6})
        shadow->lower();
    // Lowering puts a control beneath all its siblings, so the boxes must go after the shadows. In
    // the other order the shadows would end up under the boxes.
    for (ShapeBox* band : shpBMRActivity)
        band->lower();
}

// ---- The body-fat assessment ----

void frmTools::buildBodyFat()
{
    // Uses the same title and introduction rows as the caloric panel, so both tools keep their
    // headings in the same place.
    lblBodyFatTitle = label(pnlBodyFat, "lblBodyFatTitle", QStringLiteral("Estimating Your Percentage of Body Fat"));
    setBold(lblBodyFatTitle, 11);
    placeTwips(lblBodyFatTitle, 315, TitleTop, 8010, TitleHeight);
    lblBodyFatExplanation = label(
        pnlBodyFat, "lblBodyFatExplanation",
        QStringLiteral("What does Body Fat Percentage mean?  Well, obviously your body is made of more than just pure "
                       "fat -- you have muscles, organs, bones, etc. that account for a certain amount of your weight.  "
                       "Your body fat is what's left over.  So, your \"Body Fat Percentage\" is the percentage of your "
                       "weight that is made up of fat."));
    placeTwips(lblBodyFatExplanation, 315, IntroTop, 8010, IntroHeight);
    buildBodyFatProfile();
    buildBodyFatChart();
    pnlBodyFatSummary = label(pnlBodyFat, "pnlBodyFatSummary", QString());
    pnlBodyFatSummary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The summary starts at 4335, below the chart, which ends at 3165 + 1035 = 4200. A refusal to
    // calculate appears here too.
    placeTwips(pnlBodyFatSummary, 315, 4335, 8010, 2160);
}

void frmTools::buildBodyFatProfile()
{
    lblBodyFatProfile = label(pnlBodyFat, "lblBodyFatProfile", QStringLiteral("Your Physical Profile:"));
    setBold(lblBodyFatProfile);
    placeTwips(lblBodyFatProfile, RowCaptionLeft, ProfileTop, 3600, RowHeight);

    lblBodyFatGenderTitle = label(pnlBodyFat, "lblBodyFatGenderTitle", QStringLiteral("Gender:"));
    placeTwips(lblBodyFatGenderTitle, RowCaptionLeft, GenderRow, RowCaptionWidth, RowHeight);
    pnlBodyFatGender = label(pnlBodyFat, "pnlBodyFatGender", QStringLiteral("Gender"));
    makeValueBox(pnlBodyFatGender);
    placeTwips(pnlBodyFatGender, OptionLeft, GenderRow, 1140, RowHeight);

    lblBodyFatWaistTitle = label(pnlBodyFat, "lblBodyFatWaistTitle", QStringLiteral("Waist:"));
    placeTwips(lblBodyFatWaistTitle, RowCaptionLeft, FirstPairRow, RowCaptionWidth, RowHeight);
    optBodyFatCurrentWaist = control<QRadioButton>(pnlBodyFat, "optBodyFatCurrentWaist");
    // This plain caption remains when no measurement is found; otherwise readLatestWaist replaces
    // it with one that names the value.
    optBodyFatCurrentWaist->setText(QStringLiteral("Use My Most Recent Measurement"));
    placeTwips(optBodyFatCurrentWaist, OptionLeft, FirstPairRow, 4320, RowHeight);
    optBodyFatOtherWaist = control<QRadioButton>(pnlBodyFat, "optBodyFatOtherWaist");
    optBodyFatOtherWaist->setText(QStringLiteral("Use Another Waist Measurement:"));
    placeTwips(optBodyFatOtherWaist, OptionLeft, FirstPairRow + RowHeight, 3210, RowHeight);
    txtBodyFatWaist = control<QLineEdit>(pnlBodyFat, "txtBodyFatWaist");
    // The field is 300 high on a row of 270, so it starts 30 higher. It ends at 4440 + 780 = 5220,
    // 60 twips before its unit.
    placeTwips(txtBodyFatWaist, 4440, FirstPairRow + RowHeight - 30, 780, 300);
    lblBodyFatUOMInches = label(pnlBodyFat, "lblBodyFatUOMInches", QStringLiteral("inches"));
    placeTwips(lblBodyFatUOMInches, 5280, FirstPairRow + RowHeight, 600, 255);
    optBodyFatCurrentWaist->setChecked(true);
    // The waist pair must be grouped before the weight option is checked below. Ungrouped, the
    // four options of this panel would release one another.
    auto* waist = new QButtonGroup(this);
    waist->addButton(optBodyFatCurrentWaist);
    waist->addButton(optBodyFatOtherWaist);

    lblBodyFatWeightTitle = label(pnlBodyFat, "lblBodyFatWeightTitle", QStringLiteral("Weight:"));
    placeTwips(lblBodyFatWeightTitle, RowCaptionLeft, SecondPairRow, RowCaptionWidth, RowHeight);
    optBodyFatCurrentWeight = control<QRadioButton>(pnlBodyFat, "optBodyFatCurrentWeight");
    optBodyFatCurrentWeight->setText(QStringLiteral("Use My Current Weight"));
    placeTwips(optBodyFatCurrentWeight, OptionLeft, SecondPairRow, 4320, RowHeight);
    optBodyFatGoalWeight = control<QRadioButton>(pnlBodyFat, "optBodyFatGoalWeight");
    optBodyFatGoalWeight->setText(QStringLiteral("Use My Goal Weight:"));
    placeTwips(optBodyFatGoalWeight, OptionLeft, SecondPairRow + RowHeight, 3210, RowHeight);
    txtBodyFatGoal = control<QLineEdit>(pnlBodyFat, "txtBodyFatGoal");
    placeTwips(txtBodyFatGoal, 4440, SecondPairRow + RowHeight - 30, 780, 300);
    lblBodyFatUOM = label(pnlBodyFat, "lblBodyFatUOM", QStringLiteral("lbs."));
    placeTwips(lblBodyFatUOM, 5280, SecondPairRow + RowHeight, 600, 255);
    optBodyFatCurrentWeight->setChecked(true);
    // With the weights grouped as well, the calculation can read either pair by testing one
    // option: not current means the typed value.
    auto* weight = new QButtonGroup(this);
    weight->addButton(optBodyFatCurrentWeight);
    weight->addButton(optBodyFatGoalWeight);

    lblBodyFatHint = label(pnlBodyFat, "lblBodyFatHint", QStringLiteral("Click <Calculate Now> to See Your Results"));
    lblBodyFatHint->setAlignment(Qt::AlignCenter);
    setItalic(lblBodyFatHint);
    placeTwips(lblBodyFatHint, 5760, 1560, 2625, 420);
    cmdBodyFatCalculate = control<QPushButton>(pnlBodyFat, "cmdBodyFatCalculate");
    cmdBodyFatCalculate->setText(QStringLiteral("Calculate Now"));
    setBold(cmdBodyFatCalculate);
    // The button starts at 6060 because the unit label beside the waist field reaches to 5880 at
    // the same height.
    placeTwips(cmdBodyFatCalculate, 6060, 2040, 1800, 375);
}

// Creates the chart with a marker in a starting place, then hides it. The order of creation
// decides what lies on top, and the marker is placed once its parts exist.
void frmTools::buildBodyFatChart()
{
    pnlBodyFatChart = control<QFrame>(pnlBodyFat, "pnlBodyFatChart");
    placeTwips(pnlBodyFatChart, 352, 3165, 7935, 1035);
    const ToolsColors colors = toolsColorsFor(257);
    // The calculation passes the same strip to markerFor, so the marker's position and the bands
    // drawn here use one set of measures.
    const ZoneStrip strip = designZoneStrip();
    QLabel** zones[3] = {&pnlBodyFatChart1, &pnlBodyFatChart2, &pnlBodyFatChart3};
    const char* zoneNames[3] = {"pnlBodyFatChart1", "pnlBodyFatChart2", "pnlBodyFatChart3"};
    const QString captions[3] = {QStringLiteral("Athletic"), QStringLiteral("Acceptable"), QStringLiteral("Obese -->")};
    for (int zone = 0; zone < 3; ++zone) {
        *zones[zone] = label(pnlBodyFatChart, zoneNames[zone], captions[zone]);
        makeBand(*zones[zone], colors.bands[zone]);
        // The bands cover 240 to 555. The marker starts at 540, so it overlaps the lower edge by
        // 15 twips and appears attached to its band.
        placeTwips(*zones[zone], strip.left[zone], 240, strip.width[zone], 315);
    }
    QLabel** percents[3] = {&pnlBodyFatPercent0, &pnlBodyFatPercent1, &pnlBodyFatPercent2};
    const char* percentNames[3] = {"pnlBodyFatPercent0", "pnlBodyFatPercent1", "pnlBodyFatPercent2"};
    // These places are fixed and not taken from the strip. The texts are centred in a width of
    // 495, so the first is centred on 1320 + 247.5 = 1567.5.
    const double percentLefts[3] = {1320, 2160, 5160};
    for (int i = 0; i < 3; ++i) {
        *percents[i] = label(pnlBodyFatChart, percentNames[i], QString());
        (*percents[i])->setAlignment(Qt::AlignCenter);
        (*percents[i])->setWordWrap(false);
        // The percentages occupy 0 to 225, above the bands that start at 240. Their texts stay
        // empty until a calculation fills them from the limits for the gender.
        placeTwips(*percents[i], percentLefts[i], 0, 495, 225);
    }
    // The shadow is created before Line7 so that it lies beneath it. Its grey is set once, while
    // Line7 gets its colour from placeMarker whenever the marker moves.
    Line8 = control<ShapeLine>(pnlBodyFatChart, "Line8");
    Line8->setLineColor(Grey);
    Line8->setLineWidth(2);
    Line7 = control<ShapeLine>(pnlBodyFatChart, "Line7");
    Line7->setLineWidth(2);
    // Sample text that the calculation replaces when it shows the chart.
    pnlBodyFatValue = label(pnlBodyFatChart, "pnlBodyFatValue", QStringLiteral("Your Body Fat = 20%"));
    pnlBodyFatValue->setAlignment(Qt::AlignCenter);
    pnlBodyFatValue->setWordWrap(false);
    setBold(pnlBodyFatValue);
    // placeMarker moves both lines and the value label, so it cannot be called before all three
    // are created. The starting place is a third of the way into the middle band, in that band's
    // colour.
    placeMarker(units::roundToLong(strip.left[1] + strip.width[1] / 3), colors.bands[1]);
    // The chart stays hidden until a calculation succeeds, and is hidden again when one is
    // refused.
    pnlBodyFatChart->hide();
}

} // namespace tools
