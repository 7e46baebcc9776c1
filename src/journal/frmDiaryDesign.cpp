// The journal window's controls at their designed places, in twips. The design fills the view
// area the working windows were drawn for (DesignViewWidth x DesignViewHeight); the first resize
// scales it to the real view area.
#include "journal/frmDiary.h"
#include "journal/JournalControls.h"

#include "core/MainDb.h"
#include "core/MainState.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "platform/ReaderNames.h"
#include "platform/StepBar.h"
#include "platform/TabArrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace journal {
namespace {

// Height in twips of each one-row grid under the meals grid and of the caption beside it. The two
// rows are set 270 apart, not 285, so their borders overlap by 15 twips, one pixel at 96 dpi.
constexpr double TotalsHeight = 285;

} // namespace

// Builds the whole window in an order that matters. SSTab1 is placed before any page is made,
// because the pages work out their own sizes from its width and height. The lists and tool tips
// come last, since they use controls that the top row and the pages have created by then.
void frmDiary::createControls()
{
    createJournalSources(*this);
    createTopRow();
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    platform::keepTabArrowsForTheMouse(*SSTab1);
    // Leaves 120 twips free on either side. The top is at 480, below the top row, and 540 off the
    // height leaves 60 free at the bottom.
    places.place(SSTab1, {120, 480, designViewWidth() - 240, designViewHeight() - 540});
    // The order of these calls fixes the tab indexes, from 0 for the notes to 4 for the last page;
    // code that compares the current index depends on it.
    SSTab1->addTab(createNotesPage(), QStringLiteral(" Notes "));
    SSTab1->addTab(createMealsPage(), QStringLiteral(" Meals/Snacks "));
    SSTab1->addTab(createExercisesPage(), QStringLiteral(" Exercises/Workouts "));
    SSTab1->addTab(createMeasurementsPage(), QStringLiteral(" Body Measurements "));
    // the programme fills its own page when it is on
    SSTab1->addTab(new QWidget(SSTab1), QStringLiteral("LUMARA Journal "));
    createLists();
    setToolTips();
}

// The left group is placed at fixed distances from the left edge, while Help and Tips are measured
// back from the design width. Help ends 540 - 420 = 120 twips short of the right edge, and Tips
// ends at 1560 - 900 = 660, which leaves a gap of 120 between them.
void frmDiary::createTopRow()
{
    ControlPlaces& p = places;
    optViewSingle = named(new QRadioButton(QStringLiteral(" View Single Date:"), this), "optViewSingle");
    p.place(optViewSingle, {120, 90, 1830, 285});
    txtDate = named(new QLineEdit(this), "txtDate");
    txtDate->setAccessibleName(QStringLiteral("Date")); // captioned by its view option
    p.place(txtDate, {1965, 60, 1215, 315});
    cmdDate = named(new QPushButton(QStringLiteral("..."), this), "cmdDate");
    p.place(cmdDate, {3195, 60, 345, 315});
    cmdPrev = named(new QPushButton(QStringLiteral("<"), this), "cmdPrev");
    p.place(cmdPrev, {3600, 60, 345, 315});
    cmdNext = named(new QPushButton(QStringLiteral(">"), this), "cmdNext");
    p.place(cmdNext, {3960, 60, 345, 315});
    lblDate = named(new QLabel(this), "lblDate");
    p.place(lblDate, {4320, 90, 15, 285});
    optViewAll = named(new QRadioButton(QStringLiteral(" View All Dates"), this), "optViewAll");
    p.place(optViewAll, {4410, 90, 1650, 285});
    cmdHelp = named(new QPushButton(QStringLiteral("?"), this), "cmdHelp");
    cmdHelp->setAccessibleName(QStringLiteral("Help"));
    p.place(cmdHelp, {designViewWidth() - 540, 60, 420, 315});
    cmdTips = named(new QPushButton(QStringLiteral("T&ips..."), this), "cmdTips");
    p.place(cmdTips, {designViewWidth() - 1560, 60, 900, 315});
    // Filled later by createLists. It gets no place here, and the explicit hide keeps it hidden
    // when the window is shown; otherwise it would appear in the top left corner with its parent.
    // The same holds for txtTempDate.
    cboActions1 = named(new QComboBox(this), "cboActions1");
    cboActions1->hide();
    txtTempDate = named(new QLineEdit(this), "txtTempDate");
    txtTempDate->hide();
    cmdTemp = named(new QPushButton(this), "cmdTemp");
    // Unlike the two controls before it, this button is not hidden: it sits in the corner, 15 by
    // 15 twips, flat and without a caption.
    p.place(cmdTemp, {0, 0, 15, 15});
    cmdTemp->setFlat(true);
    cmdTemp->setFocusPolicy(Qt::NoFocus); // no stop, nor a click's: a reader would hear a nameless button
}

// A row of buttons under the tab strip, from left to right.
static void placeButtonRow(ControlPlaces& p, std::initializer_list<std::pair<QPushButton*, double>> buttons)
{
    // Each button starts 105 twips after the end of the one before. Widths of 900, 900, 900 and
    // 1400 give lefts of 120, 1125, 2130 and 3135, and a fifth button would start at 4640. A
    // changed width moves all the buttons to its right.
    double left = 120;
    for (const auto& [button, width] : buttons) {
        p.place(button, {left, ButtonTop, width, ButtonHeight});
        left += width + 105;
    }
}

// The grid and the framed text box take the same rectangle, so the page can show its notes as rows
// or as one text. Nothing here hides either of them; as later siblings the frame and the box lie
// above the grid until visibility is set.
QWidget* frmDiary::createNotesPage()
{
    auto* page = new QWidget(SSTab1);
    ControlPlaces& p = places;
    const double width = p.width(SSTab1) - 480;
    // The 480 twips kept free below the grid hold the 375 high strip that sets the lines per row,
    // with 105 to spare.
    const double height = p.height(SSTab1) - GridTop - 480;
    cmdNewNote = named(new QPushButton(QStringLiteral("New"), page), "cmdNewNote");
    cmdDeleteNote = named(new QPushButton(QStringLiteral("Delete"), page), "cmdDeleteNote");
    cmdPrintNote = named(new QPushButton(QStringLiteral("Print"), page), "cmdPrintNote");
    placeButtonRow(p, {{cmdNewNote, 900}, {cmdDeleteNote, 900}, {cmdPrintNote, 900}});
    grdNotes = named(new platform::DataGrid(page), "grdNotes");
    p.place(grdNotes, {120, GridTop, width, height});
    pnlNotes = named(new QFrame(page), "pnlNotes");
    static_cast<QFrame*>(pnlNotes)->setFrameShape(QFrame::StyledPanel);
    p.place(pnlNotes, {120, GridTop, width, height});
    // A child of the page, not of pnlNotes, so it uses page coordinates: 15 twips inside the frame
    // on each side, which leaves the border visible. Hiding or moving pnlNotes does not take the
    // box along, so both must be handled together.
    txtNotes = named(new QPlainTextEdit(page), "txtNotes");
    p.place(txtNotes, {135, GridTop + 15, width - 30, height - 30});
    txtNotes->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the next control instead of putting a tab character into the note, so the
    // keyboard can leave the box.
    txtNotes->setTabChangesFocus(true);
    txtNotes->setAccessibleName(QStringLiteral("Notes")); // the page's caption: the box has none
    pnlNotesLines = named(new QWidget(page), "pnlNotesLines");
    // Lined up with the grid's right edge: the left is 120 + width less the strip's own 4305. The
    // controls inside are children of the strip, so their places count from its corner.
    p.place(pnlNotesLines, {120 + width - 4305, GridTop + height, 4305, 375});
    shpNotesLines = named(new QFrame(pnlNotesLines), "shpNotesLines");
    // Covers the whole strip and is created first, so that the labels and the combo box made after
    // it lie above it.
    p.place(shpNotesLines, {0, 0, 4305, 375});
    lblNotesLines1 = named(new QLabel(QStringLiteral("Display"), pnlNotesLines), "lblNotesLines1");
    p.place(lblNotesLines1, {60, 75, 720, LineHeight});
    cboNotesLines = named(new platform::DataCombo(pnlNotesLines), "cboNotesLines");
    p.place(cboNotesLines, {795, 30, 720, 315});
    lblNotesLines2 = named(new QLabel(QStringLiteral("line(s) of text per row."), pnlNotesLines), "lblNotesLines2");
    p.place(lblNotesLines2, {1590, 75, 2640, LineHeight});
    return page;
}

// The meals grid is placed first, and all that stands below it is measured from its bottom and
// right edges. A change to the grid's size therefore moves the totals, targets, captions and water
// box with it.
QWidget* frmDiary::createMealsPage()
{
    auto* page = new QWidget(SSTab1);
    ControlPlaces& p = places;
    cmdNewMeal = named(new QPushButton(QStringLiteral("New"), page), "cmdNewMeal");
    cmdDeleteMeal = named(new QPushButton(QStringLiteral("Delete"), page), "cmdDeleteMeal");
    cmdPrintMeal = named(new QPushButton(QStringLiteral("Print"), page), "cmdPrintMeal");
    cmdMealSetup = named(new QPushButton(QStringLiteral("More Settings..."), page), "cmdMealSetup");
    cmdPlannedMeals = named(new QPushButton(QStringLiteral("Today's Plan..."), page), "cmdPlannedMeals");
    placeButtonRow(p, {{cmdNewMeal, 900}, {cmdDeleteMeal, 900}, {cmdPrintMeal, 900}, {cmdMealSetup, 1400},
                       {cmdPlannedMeals, 1400}});
    grdMeals = named(new platform::DataGrid(page), "grdMeals");
    // The 975 twips left under the grid must hold the two total rows, the text line that starts
    // 600 down and the water box, which ends 120 + 420 = 540 down.
    p.place(grdMeals, {120, GridTop, p.width(SSTab1) - 300, p.height(SSTab1) - GridTop - 975});
    const double bottom = p.bottom(grdMeals);
    const double right = p.right(grdMeals);
    // One row each, under the nutrient columns, scrolled along with the meals grid.
    grdMealTotals = named(new platform::DataGrid(page), "grdMealTotals");
    // Ends 300 twips short of the meals grid's right edge, since it starts 4000 before that edge
    // and is 3700 wide. The targets row uses the same left and width, so the columns of the two
    // can line up.
    p.place(grdMealTotals, {right - 4000, bottom, 3700, TotalsHeight});
    grdMealTargets = named(new platform::DataGrid(page), "grdMealTargets");
    p.place(grdMealTargets, {right - 4000, bottom + TotalsHeight - 15, 3700, TotalsHeight});
    lblTotalsMeals = named(new QLabel(QStringLiteral("Totals for 99/99/99:"), page), "lblTotalsMeals");
    // Room for "Daily Totals (" and the longest short date of a locale.
    p.place(lblTotalsMeals, {right - 6235, bottom, 2250, TotalsHeight});
    lblTotalsMeals1 = named(new QLabel(QStringLiteral("Over (+) or Under (-) Target  "), page), "lblTotalsMeals1");
    // Wider than the caption above, yet with the same right edge: 6385 - 2400 and 6235 - 2250 both
    // give 3985. Right alignment then ends both texts next to their grids, which start at 4000.
    p.place(lblTotalsMeals1, {right - 6385, bottom + TotalsHeight - 15, 2400, TotalsHeight});
    for (QLabel* label : {lblTotalsMeals, lblTotalsMeals1})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A plain QLabel has no clicked signal, so the underline and the hand cursor give only the
    // look of a link; the click has to be taken from the label's mouse events.
    pnlLearnMore = named(new QLabel(QStringLiteral("<u>Learn More</u>"), page), "pnlLearnMore");
    p.place(pnlLearnMore, {right - 1000, bottom + 600, 1000, LineHeight});
    pnlLearnMore->setCursor(Qt::PointingHandCursor);
    lblTotalsMeals2 = named(new QLabel(page), "lblTotalsMeals2");
    // Stops 85 twips before the link: it ends at right - 1085, and the link starts at right -
    // 1000.
    p.place(lblTotalsMeals2, {right - 6385, bottom + 600, 5300, LineHeight});
    createWaterBox(page, bottom);
    return page;
}

// Takes the bottom edge of the meals grid and sets the box 120 twips below it. The label, edit box
// and step bar are children of the page and not of pnlWater, so they use page coordinates and do
// not follow the frame when it is hidden or moved. They are created after it and so lie above it.
void frmDiary::createWaterBox(QWidget* page, double gridBottom)
{
    ControlPlaces& p = places;
    pnlWater2 = named(new QFrame(page), "pnlWater2");
    static_cast<QFrame*>(pnlWater2)->setFrameShape(QFrame::HLine);
    p.place(pnlWater2, {120, gridBottom - 15, 2000, 15});
    pnlWater = named(new QFrame(page), "pnlWater");
    static_cast<QFrame*>(pnlWater)->setFrameShape(QFrame::StyledPanel);
    const double top = gridBottom + 120;
    p.place(pnlWater, {120, top, 2880, 420});
    lblWater1 = named(new QLabel(QStringLiteral("Water:"), page), "lblWater1");
    p.place(lblWater1, {195, top + 60, 600, LineHeight});
    txtWater = named(new QLineEdit(page), "txtWater");
    p.place(txtWater, {810, top + 60, 600, 285});
    sclWater = named(new platform::StepBar(Qt::Vertical, page), "sclWater");
    sclWater->setAccessibleName(QStringLiteral("Add or Remove a Glass of Water"));
    p.place(sclWater, {1425, top, 240, 420});
    // The upper arrow raises the count: the bar's value falls.
    sclWater->setRange(-10000, 10000);
    // With inverted controls the mouse wheel turned up and Page Up lower the value, as the upper
    // arrow does, so all of them raise the count.
    sclWater->setInvertedControls(true);
    lblWater2 = named(new QLabel(QStringLiteral("glasses/cups"), page), "lblWater2");
    // Only as wide as its text: the totals' captions end just right of it.
    p.place(lblWater2, {1740, top + 60, 1080, LineHeight});
}

// Follows the pattern of the meals page: the grid is placed first, and the totals hang from its
// bottom edge within the 660 twips left free below it.
QWidget* frmDiary::createExercisesPage()
{
    auto* page = new QWidget(SSTab1);
    ControlPlaces& p = places;
    cmdNewActivity = named(new QPushButton(QStringLiteral("New"), page), "cmdNewActivity");
    cmdDeleteActivity = named(new QPushButton(QStringLiteral("Delete"), page), "cmdDeleteActivity");
    cmdPrintActivity = named(new QPushButton(QStringLiteral("Print"), page), "cmdPrintActivity");
    cmdExerciseSetup = named(new QPushButton(QStringLiteral("Edit Exercises..."), page), "cmdExerciseSetup");
    cmdPlannedActivities = named(new QPushButton(QStringLiteral("Today's Plan..."), page), "cmdPlannedActivities");
    placeButtonRow(p, {{cmdNewActivity, 900}, {cmdDeleteActivity, 900}, {cmdPrintActivity, 900},
                       {cmdExerciseSetup, 1400}, {cmdPlannedActivities, 1400}});
    grdActivities = named(new platform::DataGrid(page), "grdActivities");
    p.place(grdActivities, {120, GridTop, p.width(SSTab1) - 300, p.height(SSTab1) - GridTop - 660});
    const double bottom = p.bottom(grdActivities);
    lblTotalsActivities = named(new QLabel(QStringLiteral("Daily Totals: "), page), "lblTotalsActivities");
    p.place(lblTotalsActivities, {120, bottom, 2400, LineHeight});
    lblTotalsActivities->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblMinutes = named(new QLabel(QStringLiteral("Mins"), page), "lblMinutes");
    // The totals labels join without gaps, each starting where the one before ends: 120 + 2400 =
    // 2520, then 2520 + 800 = 3320. A new width for one means a new left for the next.
    p.place(lblMinutes, {2520, bottom, 800, LineHeight});
    lblCaloriesActivities = named(new QLabel(QStringLiteral("Cals"), page), "lblCaloriesActivities");
    p.place(lblCaloriesActivities, {3320, bottom, 1600, LineHeight});
    lblTotalsActivities2 = named(new QLabel(QStringLiteral("Net Calories: "), page), "lblTotalsActivities2");
    p.place(lblTotalsActivities2, {120, bottom + 300, 5000, LineHeight});
    return page;
}

// The entry panel is created last, so it lies above the grid and the totals strip it partly
// covers.
QWidget* frmDiary::createMeasurementsPage()
{
    auto* page = new QWidget(SSTab1);
    ControlPlaces& p = places;
    cmdNewMeasurement = named(new QPushButton(QStringLiteral("New"), page), "cmdNewMeasurement");
    cmdDeleteMeasurement = named(new QPushButton(QStringLiteral("Delete"), page), "cmdDeleteMeasurement");
    cmdPrintMeasurement = named(new QPushButton(QStringLiteral("Print"), page), "cmdPrintMeasurement");
    placeButtonRow(p, {{cmdNewMeasurement, 900}, {cmdDeleteMeasurement, 900}, {cmdPrintMeasurement, 900}});
    grdMeasurements = named(new platform::DataGrid(page), "grdMeasurements");
    p.place(grdMeasurements, {120, GridTop, p.width(SSTab1) - 480, p.height(SSTab1) - GridTop - 765});
    pnlBodyTotals1 = named(new QFrame(page), "pnlBodyTotals1");
    p.place(pnlBodyTotals1, {120, p.bottom(grdMeasurements), p.width(grdMeasurements), 285});
    // Held as a QLabel in a local first, because the alignment is set through the label type
    // before the pointer goes into the member.
    auto* overall = named(new QLabel(QStringLiteral("Overall Difference  "), pnlBodyTotals1), "pnlBodyTotals2");
    overall->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnlBodyTotals2 = overall;
    p.place(pnlBodyTotals2, {0, 0, 1400, 285});
    // Starts at 1: element 0 gets no label here, so code that walks the array must start at 1 as
    // well. It also keeps the unsigned j - 1 from wrapping. Label 1 stands at 1400, right after
    // the caption, label 2 at 2100 and label 3 at 2800.
    for (std::size_t j = 1; j < lblBodyTotals.size(); ++j) {
        lblBodyTotals[j] = new QLabel(pnlBodyTotals1);
        lblBodyTotals[j]->setObjectName(QStringLiteral("lblBodyTotals_%1").arg(j));
        lblBodyTotals[j]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        p.place(lblBodyTotals[j], {1400 + double(j - 1) * 700, 0, 700, 285});
    }
    chkBodyFat = named(new QCheckBox(QStringLiteral(" Automatically calculate my Body Fat %"), page), "chkBodyFat");
    p.place(chkBodyFat, {p.right(grdMeasurements) - 3600, p.bottom(pnlBodyTotals1) + 30, 3600, LineHeight});
    createMeasurementPanel(page);
    return page;
}

// Lays out eight rows with three boxes each, for the day's value, the previous value and the
// difference, with the body picture on the right. The panel is centred on the size of SSTab1, and
// the places inside it count from its own corner.
void frmDiary::createMeasurementPanel(QWidget* page)
{
    ControlPlaces& p = places;
    constexpr double width = 6600;
    constexpr double height = 3150;
    pnlMeasurements = named(new QFrame(page), "pnlMeasurements");
    p.place(pnlMeasurements, {(p.width(SSTab1) - width) / 2, (p.height(SSTab1) - height) / 2, width, height});
    QWidget* panel = pnlMeasurements;
    lblHeading1 = named(new QLabel(QStringLiteral("Measurements For this Date"), panel), "lblHeading1");
    lblHeading2 = named(new QLabel(QStringLiteral("Previous ()"), panel), "lblHeading2");
    lblHeading3 = named(new QLabel(QStringLiteral("Difference"), panel), "lblHeading3");
    // Two lines of the heading fit above the first row.
    p.place(lblHeading1, {1500, 15, 1290, 390});
    p.place(lblHeading2, {2820, 15, 1290, 390});
    p.place(lblHeading3, {4140, 15, 1100, 390});
    for (QLabel* heading : {lblHeading1, lblHeading2, lblHeading3})
        heading->setWordWrap(true);
    // These five arrays run in parallel: entry k of each belongs to row k, so an insertion or a
    // swap must be made in all of them. Body fat must stay last, because the loop gives row 7 the
    // percent sign. The row number is not the index ShowBodyPicture takes: the waist is row 1 here
    // but picture 4 there.
    const char* captions[] = {"Chest:", "Waist:", "Hips/Buttocks:", "Bicep:", "Forearm:", "Thigh:", "Calf:", "Body Fat %:"};
    const char* names[] = {"Chest", "Waist", "Hips", "Bicep", "Forearm", "Thigh", "Calf", "BodyFat"};
    // Addresses of the member pointers, so that the loop can store each new control in its own
    // member.
    QLineEdit** today[] = {&txtChest1, &txtWaist1, &txtHips1, &txtBicep1, &txtForearm1, &txtThigh1, &txtCalf1, &txtBodyFat1};
    QLineEdit** before[] = {&txtChest2, &txtWaist2, &txtHips2, &txtBicep2, &txtForearm2, &txtThigh2, &txtCalf2, &txtBodyFat2};
    QLabel** differences[] = {&pnlChest2, &pnlWaist2, &pnlHips2, &pnlBicep2, &pnlForearm2, &pnlThigh2, &pnlCalf2, &pnlBodyFat2};
    for (int k = 0; k < 8; ++k) {
        // Rows are 330 twips apart and 285 high. Row 0 starts at 420, under the headings, and row
        // 7 at 420 + 7 * 330 = 2730, ending at 3015 within the panel's 3150.
        const double top = 420 + k * 330;
        const QString name = QLatin1String(names[k]);
        auto* caption = new QLabel(QLatin1String(captions[k]), panel);
        caption->setObjectName(QStringLiteral("lbl") + name + QLatin1Char('1'));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        p.place(caption, {60, top, 1380, 285});
        *today[k] = new QLineEdit(panel);
        (*today[k])->setObjectName(QStringLiteral("txt") + name + QLatin1Char('1'));
        *before[k] = new QLineEdit(panel);
        (*before[k])->setObjectName(QStringLiteral("txt") + name + QLatin1Char('2'));
        (*before[k])->setReadOnly(true);
        // the unit beside it belongs to the day's box: read as the measurement it holds
        platform::setReaderName(*before[k], QStringLiteral("Previous ") + caption->text().chopped(1));
        *differences[k] = new QLabel(panel);
        (*differences[k])->setObjectName(QStringLiteral("pnl") + name + QLatin1Char('2'));
        (*differences[k])->setFrameShape(QFrame::StyledPanel);
        (*differences[k])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The same lefts as the three headings above; move both together.
        const double lefts[] = {1500, 2820, 4140};
        QWidget* boxes[] = {*today[k], *before[k], *differences[k]};
        for (int c = 0; c < 3; ++c) {
            p.place(boxes[c], {lefts[c], top, 780, 285});
            auto* unit = new QLabel(k == 7 ? QStringLiteral("%") : QStringLiteral("in."), panel);
            p.place(unit, {lefts[c] + 810, top, 450, 285});
            // Percent labels are kept apart from the length units, so a change of unit text
            // through lblUom cannot overwrite a percent sign. Seven rows of three give lblUom 21
            // entries at row * 3 + column: the waist's difference is 1 * 3 + 2 = 5.
            if (k == 7)
                lblPercent.append(unit);
            else
                lblUom.append(unit);
        }
    }
    for (int i = 0; i < lblUom.size(); ++i)
        lblUom[i]->setObjectName(QStringLiteral("lblUom_%1").arg(i));
    picBody = named(new QLabel(panel), "picBody");
    picBody->setAlignment(Qt::AlignCenter);
    // Starts 60 twips after the last unit label, which ends at 4140 + 810 + 450 = 5400, and ends
    // 60 before the panel's right edge.
    p.place(picBody, {5460, 420, 1080, 2640});
}

void frmDiary::createLists()
{
    // The drop-down lists belong to the window instead of a page, and get neither a place nor rows
    // here.
    ddnMealTypes = named(new platform::DropDown(this), "ddnMealTypes");
    ddnMealsList = named(new platform::DropDown(this), "ddnMealsList");
    ddnActivitiesList = named(new platform::DropDown(this), "ddnActivitiesList");
    const char* actions[] = {"Edit the Food List", "Edit My Recipes", "Change My Targets", "Select Different Nutrients",
                             "Learn About Foods and Nutrients", "Get Help for the Meals Journal"};
    // The stored number is the position plus one, so "Change My Targets" carries 3. The bound of 6
    // must match the array's length when an action is added.
    for (int i = 0; i < 6; ++i)
        cboActions1->addItem(QLatin1String(actions[i]), i + 1);
    cboActions1->setPlaceholderText(QStringLiteral("Other Actions..."));
    // Adding the first item to an empty combo box selects it. The selection is cleared after the
    // loop, because the placeholder shows only while the index is -1.
    cboActions1->setCurrentIndex(-1);
}

void frmDiary::setToolTips()
{
    // The table copies the control pointers as they are at this moment and the loop calls through
    // each one, so every control listed must already exist.
    const std::pair<QWidget*, const char*> tips[] = {
        {cmdNext, "Click here to load the next day"},
        {cmdPrev, "Click here to load the previous day"},
        {cmdTips, "Click here to get tips for working with the current tab"},
        {cmdDate, "Click here to change the date"},
        {cmdNewMeal, "Click here to add a new Food or Meal for this day"},
        {cmdDeleteMeal, "Click here to delete the currently selected Meal(s)"},
        {cmdNewActivity, "Click here to add a new Exercise for this day"},
        {cmdDeleteActivity, "Click here to delete the currently selected Exercise(s)"},
        {cmdNewMeasurement, "Click here to add a new set of Body Measurements"},
        {cmdDeleteMeasurement, "Click here to delete the currently selected Measurements"},
        {cmdExerciseSetup, "Click here to edit your list of Exercises"},
        {cmdNewNote, "Click here to add a new Note"},
        {cmdDeleteNote, "Click here to delete the current Note"},
        {lblTotalsMeals1, "Click here to view and set your Targets"},
        {grdMealTargets, "Click here to view and set your Targets"},
        {cmdPlannedMeals, "Click here to view and select your planned meals for today."},
        {cmdPlannedActivities, "Click here to view and select your planned exercises for today."},
        {cmdPrintMeal, "Click here to print the currently displayed Meals"},
        {cmdPrintActivity, "Click here to print the currently displayed Exercises"},
        {cmdPrintNote, "Click here to print the currently displayed Notes"},
        {cmdPrintMeasurement, "Click here to print the currently displayed Measurements"},
        {cmdMealSetup, "Click here to Edit Foods, Recipes, Nutrients, Etc."},
    };
    for (const auto& [control, tip] : tips)
        control->setToolTip(QLatin1String(tip));
}

} // namespace journal
