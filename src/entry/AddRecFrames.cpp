#include "entry/AddRecFrames.h"

#include "core/NamedControl.h"
#include "core/ValueRefusal.h"
#include "entry/AddRecValidation.h"
#include "entry/EntryControls.h"
#include "entry/FoodLabelOrder.h"
#include "entry/frmAddRec.h"
#include "platform/ReaderNames.h"
#include "units/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <array>

namespace entry {
namespace {

// A nutrient box holds a value such as "1234.56" whole: a narrower one scrolls its first digits
// out of sight, and "192.00" reads "92.00". The two nutrient frames widen by what the boxes gain.
constexpr double NutrientLabelWidth = 1665;
constexpr double NutrientBoxWidth = 1020;
constexpr double NutrientColumnStep = NutrientLabelWidth + 30 + NutrientBoxWidth + 15;
constexpr double NutrientRowStep = 345;
constexpr double NutrientFrameWidth = 60 + 3 * NutrientColumnStep + NutrientLabelWidth + 30 + NutrientBoxWidth + 105;

constexpr std::array<FrameSize, AddRecFrameCount> FrameSizes{{
    {NutrientFrameWidth, 5505}, {6735, 4095}, {6735, 2235}, {6735, 3495},
    {6735, 3015}, {6735, 4335}, {6735, 1995}, {NutrientFrameWidth, 5145},
}};

// Rows of labelled fields.
constexpr double RowHeight = FieldHeight;
constexpr double FirstRowTop = 960;
constexpr double RowStep = 360;

using core::named;

// The style draws its icon anew each time it is asked: once per style is enough.
QPixmap headerPicture(QStyle* style)
{
    const QString key = QStringLiteral("frmAddRec/header/") + style->name();
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = style->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32);
    QPixmapCache::insert(key, picture);
    return picture;
}

void header(frmAddRec& w, int frame, const QString& text)
{
    QFrame* f = w.fraAddRec[frame];
    const double width = FrameSizes[frame].width;
    w.pnlHeaderPic[frame] = named(new QLabel(f), arrayName("pnlHeaderPic", frame));
    w.pnlHeaderPic[frame]->setPixmap(headerPicture(f->style()));
    w.pnlHeaderPic[frame]->setAlignment(Qt::AlignCenter);
    w.pnlHeaderPic[frame]->setFrameStyle(QFrame::Panel | QFrame::Raised);
    place(w.pnlHeaderPic[frame], 120, 120, 600, 600);
    w.lblHeader[frame] = note(f, text, 840, 120, width - 960, 735, arrayName("lblHeader", frame));
    w.lblHeader[frame]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    w.lblHeader[frame]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    w.lblHeader[frame]->setMargin(4);
    auto* rule = new QFrame(f);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    place(rule, 120, 840, width - 240, 60);
}

// ---- the nutrient columns of frames 0 and 7 ----

struct NutrientBox {
    int box;
    const char* caption; // "" for the custom rows, captioned at activation
};

// Four columns of up to nine rows, top to bottom; the Tab order follows them.
constexpr std::array<std::array<NutrientBox, 9>, 4> NutrientColumns{{
    {{{1, "Calories (cal):"}, {2, "Cal from Fat (cal):"}, {3, "Total Fat (g):"}, {4, "Saturated Fat (g):"},
      {5, "Poly Fat (g):"}, {6, "Mono Fat (g):"}, {7, "Cholesterol (mg):"}, {8, "Sodium (mg):"},
      {9, "Potassium (mg):"}}},
    {{{10, "Tot Carbs (g):"}, {11, "Fiber (g):"}, {12, "Sugar (g):"}, {34, "Sugar Alc (g):"},
      {33, "Net Carbs* (g):"}, {13, "Protein (g):"}, {14, "Vitamin A (IU):"}, {15, "Vitamin C (mg):"},
      {16, "Calcium (mg):"}}},
    {{{17, "Iron (mg):"}, {18, "Vitamin E (mg):"}, {19, "Vitamin B6 (mg):"}, {20, "Vitamin B12 (mg):"},
      {23, "Cal from Carb (cal):"}, {24, "Cal from Prot (cal):"}, {25, "% Cal from Fat:"},
      {26, "% Cal from Carb:"}, {27, "% Cal from Prot:"}}},
    {{{21, "Zinc (mg):"}, {22, "Alcohol (g):"}, {28, "Custom 1:"}, {29, "Custom 2:"}, {30, "Custom 3:"},
      {31, "Custom 4:"}, {32, "Custom 5:"}, {0, ""}, {0, ""}}},
}};

void nutrientColumns(QFrame* frame, double top, const char* prefix, std::array<QLineEdit*, 36>& boxes,
                     std::array<QLabel*, 36>& labels, std::array<QFrame*, 36>& panels, bool targets)
{
    const QString boxName = QStringLiteral("txtAddRec%1").arg(QLatin1String(prefix));
    const QString labelName = QStringLiteral("lblAddRec%1").arg(QLatin1String(prefix));
    const QString panelName = QStringLiteral("pnlAddRec%1").arg(QLatin1String(prefix));
    for (int c = 0; c < 4; ++c) {
        const double left = 60 + c * NutrientColumnStep;
        for (int r = 0; r < 9; ++r) {
            const NutrientBox& spec = NutrientColumns[c][r];
            if (spec.box == 0)
                continue;
            const int n = spec.box;
            QString caption = QLatin1String(spec.caption);
            if (targets && n == 10)
                caption = QStringLiteral("Carbs (g):");
            const double y = top + r * NutrientRowStep;
            labels[n] = captionPanel(frame, caption, left, y, NutrientLabelWidth, QStringLiteral("%1(%2)").arg(labelName).arg(n));
            boxes[n] = boxInPanel(frame, left + NutrientLabelWidth + 30, y, NutrientBoxWidth,
                                  QStringLiteral("%1(%2)").arg(boxName).arg(n), &panels[n],
                                  QStringLiteral("%1(%2)").arg(panelName).arg(n));
            boxes[n]->setAlignment(Qt::AlignRight);
            // Each box stands in a panel of its own, so its caption is not beside it for a screen reader.
            platform::nameByCaption(labels[n], boxes[n]);
            // The custom rows show only once the first activation finds them in use.
            if (n >= 28 && n <= 32) {
                labels[n]->hide();
                panels[n]->hide();
            }
        }
    }
    // Trans fat travels through the buffer but is not typed here: its box stays out of sight.
    labels[35] = captionPanel(frame, QStringLiteral("Trans Fat (g):"), -3000, -3000, NutrientLabelWidth,
                              QStringLiteral("%1(35)").arg(labelName));
    boxes[35] = boxInPanel(frame, -3000, -3000, NutrientBoxWidth, QStringLiteral("%1(35)").arg(boxName), &panels[35],
                           QStringLiteral("%1(35)").arg(panelName));
    labels[35]->hide();
    panels[35]->hide();
    boxes[35]->setFocusPolicy(Qt::NoFocus);
}

// Tab order: description, (combo,) then the nutrient boxes column by column.
void nutrientTabOrder(QWidget* first, const std::array<QLineEdit*, 36>& boxes)
{
    QWidget* previous = first;
    for (const auto& column : NutrientColumns)
        for (const NutrientBox& spec : column) {
            if (spec.box == 0)
                continue;
            QWidget::setTabOrder(previous, boxes[spec.box]);
            previous = boxes[spec.box];
        }
}

void foodFrame(frmAddRec& w)
{
    QFrame* f = w.fraAddRec[FrameFood];
    header(w, FrameFood,
           QObject::tr("Enter the details for the new food or meal and click <OK>.  This new food will be added to "
                       "your \"My Foods\" list under the Food Group that you chose below."));
    w.lblAddRec0[0] = captionPanel(f, QObject::tr("Description:"), 60, FirstRowTop, NutrientLabelWidth, "lblAddRec0(0)");
    w.txtAddRec0[0] = boxInPanel(f, 60 + NutrientLabelWidth + 30, FirstRowTop, 4905, "txtAddRec0(0)", &w.pnlAddRec0[0],
                                 "pnlAddRec0(0)");
    captionPanel(f, QObject::tr("Food Group:"), 60, FirstRowTop + RowStep, NutrientLabelWidth, "lblMealGroups");
    w.cboMealGroups = named(new QComboBox(f), "cboMealGroups");
    place(w.cboMealGroups, 60 + NutrientLabelWidth + 30, FirstRowTop + RowStep - 15, 3165, RowHeight + 30);
    const double calcLeft = NutrientFrameWidth - 2565;
    w.cmdCalcDV = button(f, QObject::tr("Enter % Daily Value"), "cmdCalcDV", calcLeft, FirstRowTop - 30, 2445, 375);
    w.cmdCalcCal = button(f, QObject::tr("Est Calories from F,C,P"), "cmdCalcCal", calcLeft, FirstRowTop + RowStep + 30,
                          2445, 375);
    nutrientColumns(f, 1800, "0", w.txtAddRec0, w.lblAddRec0, w.pnlAddRec0, false);
    w.lblNetCarbsNote = note(f, QObject::tr("* Net Carbs is a calculated value used for the Atkins Diet"),
                             60 + 3 * NutrientColumnStep + 60, 1800 + 7 * NutrientRowStep + 60, 2200, 600,
                             "lblNetCarbsNote");
    QWidget::setTabOrder(w.txtAddRec0[0], w.cboMealGroups);
    nutrientTabOrder(w.cboMealGroups, w.txtAddRec0);
}

void targetSetFrame(frmAddRec& w)
{
    QFrame* f = w.fraAddRec[FrameTargetSet];
    header(w, FrameTargetSet,
           QObject::tr("Enter the description and daily target values for each nutrient and click <OK>.  If no "
                       "target exists for a particular nutrient, simply leave the value blank."));
    w.lblAddRec7[0] = captionPanel(f, QObject::tr("Description:"), 60, FirstRowTop, NutrientLabelWidth, "lblAddRec7(0)");
    w.txtAddRec7[0] = boxInPanel(f, 60 + NutrientLabelWidth + 30, FirstRowTop, 4905, "txtAddRec7(0)", &w.pnlAddRec7[0],
                                 "pnlAddRec7(0)");
    // The box stands in a panel of its own, so its caption is not beside it for a screen reader.
    platform::nameByCaption(w.lblAddRec7[0], w.txtAddRec7[0]);
    nutrientColumns(f, 1440, "7", w.txtAddRec7, w.lblAddRec7, w.pnlAddRec7, true);
    nutrientTabOrder(w.txtAddRec7[0], w.txtAddRec7);
    // A target out of its column's range is refused as the targets window refuses it.
    for (int n = 1; n <= FoodLabelBoxes; ++n)
        if (const core::ValueRule rule = targetBoxRule(w, n))
            core::refuseWhenLeft(w.txtAddRec7[n], rule);
}

void exerciseFrame(frmAddRec& w)
{
    QFrame* f = w.fraAddRec[FrameExercise];
    header(w, FrameExercise,
           QObject::tr("Enter the details for the new exercise or workout and click <OK>.  The fields below the "
                       "Description are default values that will come up when you choose this exercise in your "
                       "Journal"));
    captionPanel(f, QObject::tr("Description:"), 120, FirstRowTop, 1500, "lblAddRec1(0)");
    w.txtAddRec1[0] = boxInPanel(f, 1650, FirstRowTop, 4965, "txtAddRec1(0)");
    const char* left[] = {"# Minutes:", "Pace:", "# Calories:"};
    const char* right[] = {"Distance/Weight:", "# Sets:", "# Reps:"};
    for (int i = 0; i < 3; ++i) {
        const double y = FirstRowTop + (i + 1) * RowStep;
        captionPanel(f, QObject::tr(left[i]), 120, y, 1500, arrayName("lblAddRec1", i + 1));
        w.txtAddRec1[i + 1] = boxInPanel(f, 1650, y, 1425, arrayName("txtAddRec1", i + 1));
        captionPanel(f, QObject::tr(right[i]), 3165, y, 1650, arrayName("lblAddRec1", i + 4));
        w.txtAddRec1[i + 4] = boxInPanel(f, 4845, y, 1770, arrayName("txtAddRec1", i + 4));
    }
    const QString formula = QObject::tr(
        "Note:\n"
        "If using the \"Adjust Calories\" option, you may want to base the calories burned for this new exercise "
        "on a weight of 150 lbs. (68 kg).  To do so, just use the following formula:\n"
        "Your Weight \u00f7 150 \u00d7 Calories = Adjusted Calories   (if using lbs.)\n"
        "Your Weight \u00f7 68 \u00d7 Calories = Adjusted Calories   (if using kg.)");
    w.lblExerciseNote = note(f, formula, 120, 2460, 6495, 1500, "lblExerciseNote");
    w.lblExerciseNote->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    w.lblExerciseNote->setMargin(6);
    for (int i = 0; i < 6; ++i)
        QWidget::setTabOrder(w.txtAddRec1[i], w.txtAddRec1[i + 1]);
}

void webSiteFrame(frmAddRec& w)
{
    QFrame* f = w.fraAddRec[FrameWebSite];
    header(w, FrameWebSite,
           QObject::tr("Enter the Web Site information and click <OK>.  Use the Sort Order field to specify the "
                       "site's position in your list of links."));
    const char* captions[] = {"Web Site Description:", "Web Site Address:", "Sort Order:"};
    const double widths[] = {4635, 3435, 900};
    for (int i = 0; i < 3; ++i) {
        const double y = FirstRowTop + i * RowStep;
        captionPanel(f, QObject::tr(captions[i]), 120, y, 1830, arrayName("lblAddRec2", i));
        w.txtAddRec2[i] = boxInPanel(f, 1980, y, widths[i], arrayName("txtAddRec2", i));
    }
    w.cmdTestLink = button(f, QObject::tr("&Test Link"), "cmdTestLink", 5505, FirstRowTop + RowStep - 30, 1110, 375);
    QWidget::setTabOrder(w.txtAddRec2[0], w.txtAddRec2[1]);
    QWidget::setTabOrder(w.txtAddRec2[1], w.cmdTestLink);
    QWidget::setTabOrder(w.cmdTestLink, w.txtAddRec2[2]);
}

void noteFrame(frmAddRec& w)
{
    QFrame* f = w.fraAddRec[FrameNote];
    header(w, FrameNote,
           QObject::tr("Select a date (if necessary), enter your notes into the field below, and click <OK>.  These "
                       "notes can be changed at any time from within your Journal."));
    captionPanel(f, QObject::tr("Date:"), 120, FirstRowTop, 1000, "lblAddRecDate3");
    w.txtAddRecDate3 = boxInPanel(f, 1150, FirstRowTop, 1500, "txtAddRecDate3");
    w.cmdAddRecDate3 = dateButton(f, "cmdAddRecDate3", 2680, FirstRowTop);
    captionPanel(f, QObject::tr("Notes:"), 120, FirstRowTop + RowStep + 30, 1000, "lblAddRec3(0)");
    w.txtAddRec3[0] = named(new QPlainTextEdit(f), "txtAddRec3(0)");
    w.txtAddRec3[0]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    w.txtAddRec3[0]->setTabChangesFocus(true);
    place(w.txtAddRec3[0], 1150, FirstRowTop + RowStep + 30, 5465, 1950);
    QWidget::setTabOrder(w.txtAddRecDate3, w.cmdAddRecDate3);
    QWidget::setTabOrder(w.cmdAddRecDate3, w.txtAddRec3[0]);
}

void measurementsFrame(frmAddRec& w)
{
    QFrame* f = w.fraAddRec[FrameMeasurements];
    header(w, FrameMeasurements,
           QObject::tr("Select a date (if necessary), enter your measurements into the fields below, and click "
                       "<OK>."));
    captionPanel(f, QObject::tr("Date:"), 120, FirstRowTop, 1000, "lblAddRecDate4");
    w.txtAddRecDate4 = boxInPanel(f, 1150, FirstRowTop, 1500, "txtAddRecDate4");
    w.cmdAddRecDate4 = dateButton(f, "cmdAddRecDate4", 2680, FirstRowTop);
    const char* captions[] = {"Chest:", "Waist:", "Hips:", "Bicep:", "Forearm:", "Thigh:", "Calf:", "Body Fat %:"};
    const int columnOf[] = {0, 0, 0, 1, 1, 2, 2, 2};
    const int rowOf[] = {0, 1, 2, 0, 1, 0, 1, 2};
    for (int i = 0; i < 8; ++i) {
        const double left = 120 + columnOf[i] * 2190;
        const double y = FirstRowTop + (rowOf[i] + 1) * RowStep + 60;
        captionPanel(f, QObject::tr(captions[i]), left, y, 1065, arrayName("lblAddRec4", i));
        w.txtAddRec4[i] = boxInPanel(f, left + 1095, y, 660, arrayName("txtAddRec4", i));
        w.txtAddRec4[i]->setAlignment(Qt::AlignRight);
        w.lblUom[i] = named(new QLabel(f), arrayName("lblUom", i));
        place(w.lblUom[i], left + 1785, y, 390, RowHeight);
    }
    w.chkBodyFat = named(new QCheckBox(QObject::tr(" Automatically calculate my Body Fat % (uses Waist measurement only)"), f),
                         "chkBodyFat");
    place(w.chkBodyFat, 120, FirstRowTop + 4 * RowStep + 120, 6495, RowHeight);
    QWidget::setTabOrder(w.txtAddRecDate4, w.cmdAddRecDate4);
    QWidget::setTabOrder(w.cmdAddRecDate4, w.txtAddRec4[0]);
    for (int i = 0; i < 7; ++i)
        QWidget::setTabOrder(w.txtAddRec4[i], w.txtAddRec4[i + 1]);
    QWidget::setTabOrder(w.txtAddRec4[7], w.chkBodyFat);
}

void profileFrame(frmAddRec& w)
{
    QFrame* f = w.fraAddRec[FrameProfile];
    header(w, FrameProfile, QObject::tr("Enter the details for the new user profile and click <OK>."));
    const double labelWidth = 1650;
    const double boxLeft = 1800;
    double y = FirstRowTop;
    captionPanel(f, QObject::tr("Profile Name:"), 120, y, labelWidth, "lblProfileName");
    w.txtAddRec5[0] = boxInPanel(f, boxLeft, y, 3600, "txtAddRec5(0)");

    y += RowStep;
    captionPanel(f, QObject::tr("Height:"), 120, y, labelWidth, "lblHeight");
    w.txtAddRec5[2] = boxInPanel(f, boxLeft, y, 600, "txtAddRec5(2)");
    w.lblAddRec5[2] = named(new QLabel(f), "lblAddRec5(2)");
    place(w.lblAddRec5[2], boxLeft + 660, y, 1020, RowHeight);
    w.txtAddRec5[3] = boxInPanel(f, boxLeft + 1710, y, 600, "txtAddRec5(3)");
    w.lblAddRec5[3] = named(new QLabel(f), "lblAddRec5(3)");
    place(w.lblAddRec5[3], boxLeft + 2370, y, 1200, RowHeight);

    y += RowStep;
    captionPanel(f, QObject::tr("Birth Date:"), 120, y, labelWidth, "lblBirthDate");
    w.txtBirthDate = boxInPanel(f, boxLeft, y, 1500, "txtBirthDate");
    w.cmdBirthDate = dateButton(f, "cmdBirthDate", boxLeft + 1530, y);

    y += RowStep;
    captionPanel(f, QObject::tr("Gender:"), 120, y, labelWidth, "lblGender");
    w.optGenderMale = named(new QRadioButton(QObject::tr("Male"), f), "optGenderMale");
    place(w.optGenderMale, boxLeft, y, 1000, RowHeight);
    w.optGenderFemale = named(new QRadioButton(QObject::tr("Female"), f), "optGenderFemale");
    place(w.optGenderFemale, boxLeft + 1050, y, 1200, RowHeight);
    w.optGenderFemale->setChecked(true);

    y += RowStep;
    captionPanel(f, QObject::tr("Goal:"), 120, y, labelWidth, "lblGoal");
    w.txtAddRec5[1] = boxInPanel(f, boxLeft, y, 900, "txtAddRec5(1)");
    w.lblAddRec5[1] = named(new QLabel(f), "lblAddRec5(1)");
    place(w.lblAddRec5[1], boxLeft + 960, y, 900, RowHeight);

    y += RowStep + 60;
    w.lblAddRec5[7] = named(new QLabel(QObject::tr("Login Settings:"), f), "lblAddRec5(7)");
    QFont bold = w.lblAddRec5[7]->font();
    bold.setBold(true);
    w.lblAddRec5[7]->setFont(bold);
    place(w.lblAddRec5[7], 120, y, 3000, RowHeight);
    auto* rule = new QFrame(f);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    place(rule, 1500, y + 120, 5115, 60);

    y += RowStep;
    w.lblAddRec5[5] = captionPanel(f, QObject::tr("Profile/Login ID:"), 120, y, labelWidth, "lblAddRec5(5)");
    w.txtAddRec5[4] = boxInPanel(f, boxLeft, y, 1900, "txtAddRec5(4)");
    w.lblAddRec5[8] = named(new QLabel(f), "lblAddRec5(8)");
    place(w.lblAddRec5[8], boxLeft + 1960, y, 2900, RowHeight);

    y += RowStep;
    captionPanel(f, QObject::tr("Password:"), 120, y, labelWidth, "lblPassword");
    w.txtAddRec5[5] = boxInPanel(f, boxLeft, y, 1900, "txtAddRec5(5)");
    w.lblAddRec5[9] = named(new QLabel(f), "lblAddRec5(9)");
    place(w.lblAddRec5[9], boxLeft + 1960, y, 2900, 2 * RowHeight);
    w.lblAddRec5[9]->setWordWrap(true);
    w.lblAddRec5[9]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QWidget::setTabOrder(w.txtAddRec5[0], w.txtAddRec5[2]);
    QWidget::setTabOrder(w.txtAddRec5[2], w.txtAddRec5[3]);
    QWidget::setTabOrder(w.txtAddRec5[3], w.txtBirthDate);
    QWidget::setTabOrder(w.txtBirthDate, w.cmdBirthDate);
    QWidget::setTabOrder(w.cmdBirthDate, w.optGenderMale);
    QWidget::setTabOrder(w.optGenderMale, w.optGenderFemale);
    QWidget::setTabOrder(w.optGenderFemale, w.txtAddRec5[1]);
    QWidget::setTabOrder(w.txtAddRec5[1], w.txtAddRec5[4]);
    QWidget::setTabOrder(w.txtAddRec5[4], w.txtAddRec5[5]);
}

void recipeFrame(frmAddRec& w)
{
    QFrame* f = w.fraAddRec[FrameRecipe];
    header(w, FrameRecipe,
           QObject::tr("Enter the recipe information into the fields below and click <OK>.  Click <Cancel> to exit "
                       "without creating a recipe."));
    captionPanel(f, QObject::tr("Recipe Name:"), 120, FirstRowTop, 1950, "lblAddRec6(0)");
    w.txtAddRec6[0] = boxInPanel(f, 2100, FirstRowTop, 4515, "txtAddRec6(0)");
    captionPanel(f, QObject::tr("# Servings in Recipe:"), 120, FirstRowTop + RowStep, 1950, "lblAddRec6(1)");
    w.txtAddRec6[1] = boxInPanel(f, 2100, FirstRowTop + RowStep, 660, "txtAddRec6(1)");
    note(f, QObject::tr("(i.e. how many pieces, slices, portions, etc. are in this recipe?)"), 2820,
         FirstRowTop + RowStep, 3795, 480, "lblServingsRemark");
    QWidget::setTabOrder(w.txtAddRec6[0], w.txtAddRec6[1]);
}

} // namespace

FrameSize addRecFrameSize(int frame)
{
    return frame >= 0 && frame < AddRecFrameCount ? FrameSizes[frame] : FrameSize{0, 0};
}

// Every frame starts at the window's top edge, the notes frame too, so that no frame is cut.
double addRecFrameTop(int) { return 0; }

void buildAddRecFrameHolders(frmAddRec& w)
{
    for (int i = 0; i < AddRecFrameCount; ++i) {
        w.fraAddRec[i] = named(new QFrame(&w), arrayName("fraAddRec", i));
        place(w.fraAddRec[i], 0, addRecFrameTop(i), FrameSizes[i].width, FrameSizes[i].height);
        w.fraAddRec[i]->hide();
    }
}

void buildAddRecFrame(frmAddRec& w, int frame)
{
    using Builder = void (*)(frmAddRec&);
    constexpr std::array<Builder, AddRecFrameCount> builders{
        foodFrame, exerciseFrame, webSiteFrame, noteFrame, measurementsFrame, profileFrame, recipeFrame, targetSetFrame,
    };
    if (frame >= 0 && frame < AddRecFrameCount)
        builders[frame](w);
}

} // namespace entry
