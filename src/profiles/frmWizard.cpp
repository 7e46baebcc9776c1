/*
 * Builds the widgets of a five-step setup wizard and connects them to the handlers that run it.
 * The constructor makes the controls, then installs the dialog as an event filter, then runs
 * Form_Load, and that order matters. createControls lays out a picture, a title, the pages and the
 * buttons. Each page method returns a hidden frame with a step tag, and the frames share one
 * layout cell, so moving through the wizard means showing one and hiding another. The page methods
 * also fill the member pointers, so those may be used once createControls has run. The nutrient
 * page works on rows of the main database, the others on plain widgets.
 */
#include "profiles/frmWizard.h"

#include "core/GridLeave.h"
#include "core/InputRulesFilter.h"
#include "core/MainDb.h"
#include "core/NamedControl.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/GridColumns.h"
#include "platform/Paths.h"
#include "platform/ReaderNames.h"
#include "units/Colors.h"
#include "units/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace profiles {

namespace {

using core::named;

// A sentence of the page text; bold words are their own labels in the design, one label here.
QLabel* text(const QString& html, QWidget* parent)
{
    auto* label = new QLabel(html, parent);
    label->setWordWrap(true);
    // The format is fixed to rich text so that the bold tags work, which means a literal angle
    // bracket in a sentence has to be written as &lt; or &gt;. Written raw, a button name in
    // brackets would be taken for a tag and disappear.
    label->setTextFormat(Qt::RichText);
    return label;
}

// A short label that does not wrap. The object name is set just for labels given one; the rest
// stay unnamed and cannot be found by name.
QLabel* caption(const QString& textValue, QWidget* parent, const QString& name = {})
{
    auto* label = new QLabel(textValue, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// The tag is stored as text, so a page made with 10 carries "10" and a comparison has to allow for
// that. The frame starts hidden because the pages lie on top of each other; whatever shows one
// must hide the one before it.
QFrame* newPageFrame(int tag, const QString& name, QWidget* parent)
{
    auto* frame = named(new QFrame(parent), name);
    frame->setProperty("Tag", QString::number(tag));
    frame->setVisible(false);
    return frame;
}

// A box and what a screen reader calls it (none: a caption names it as its buddy); its caption
// stands apart from it or is a sentence above.
QLineEdit* box(const QString& name, const QString& spokenName, int widthTwips, QWidget* parent)
{
    auto* edit = named(new QLineEdit(parent), name);
    edit->setAccessibleName(spokenName);
    edit->setFixedWidth(units::twipsToPx(widthTwips));
    return edit;
}

QPushButton* dateButton(const QString& name, QWidget* parent)
{
    auto* button = named(new QPushButton(QStringLiteral("..."), parent), name);
    button->setToolTip(QObject::tr("Click here to change the date"));
    button->setFixedWidth(units::twipsToPx(400));
    // Without a focus policy the button is skipped by Tab, and a click on it leaves the focus in
    // the text box, so the box sees no focus loss before the date is chosen.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// One colour scheme of the last page. The caption is held untranslated, as a constant table cannot
// call tr; createColorPage translates it when it makes the radio button.
struct ColorChoice {
    const char* caption;
    int color;
};
// The order is the order on the page, and createColorPage refers to entries by position: entry 2,
// counted from 0, is the default. Moving or adding a row means changing that index or the loop
// bound there too.
constexpr ColorChoice ColorChoices[] = {
    {"Youthful Yellow", 14745599},
    {"Gorgeous Green", 14745568},
    {"Breathtaking Blue (default)", 16769216},
    {"Incredible Indigo", 16769248},
    {"Confident Crimson", 13680895},
};

} // namespace

frmWizard::frmWizard(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWizard"));
    setWindowTitle(tr("Trimlog Vexa Configuration Wizard"));
    // Clears the one bit for the title bar's help button and keeps the other flags the dialog
    // already has.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Must come before the event filter below: Qt calls the filter installed last first, so the
    // dialog's own filter gets ahead of those installed while the controls are made.
    createControls();
    // After the grid's binding, so that the close box is Cancel here before the grid hears of it.
    installEventFilter(this);
    // Runs last, when the widgets made by createControls exist and the filter is in place.
    Form_Load();
}

// The outer layout stacks three parts: the body, a line and the button row. The body puts the
// picture beside a column with the title, the pages and the disclaimer. Widgets get a parent as
// they are made, so Qt deletes them with the dialog.
void frmWizard::createControls()
{
    auto* outer = new QVBoxLayout(this);
    // Made without a parent; adding it to the outer layout hands over ownership. The other nested
    // layouts here work the same way.
    auto* body = new QHBoxLayout;
    outer->addLayout(body);

    // If the picture cannot be read the image is null, and so are its converted copy and both
    // pixmaps. The labels then stay empty at their fixed size and the wizard still opens.
    const QImage picture(platform::Paths::shippedFile(QStringLiteral("wizard.gif")));
    Image1 = named(new QLabel(this), QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(picture));
    Image2 = named(new QLabel(this), QStringLiteral("Image2"));
    // The same picture reduced to a palette of at most 256 colours. It starts hidden, and a hidden
    // widget takes no room in the layout, so the column is as wide as one picture.
    Image2->setPixmap(QPixmap::fromImage(picture.convertToFormat(QImage::Format_Indexed8)));
    Image2->setVisible(false);
    for (QLabel* image : {Image1, Image2}) {
        // These are pixels, unlike the other sizes here, which are converted from twips. Both
        // labels get the same size, so swapping one for the other does not move the page.
        image->setFixedSize(164, 314);
        image->setFrameShape(QFrame::Panel);
        image->setFrameShadow(QFrame::Sunken);
        body->addWidget(image, 0, Qt::AlignTop);
    }

    auto* right = new QVBoxLayout;
    body->addLayout(right, 1);
    lblPageTitle = named(new QLabel(tr("Introduction to this Wizard (Step 1 of 5)"), this), QStringLiteral("lblPageTitle"));
    // A copy of the label's font is changed and set back, so the title follows the application's
    // font: 9 points become 11.25. This relies on a font sized in points, as pointSizeF gives -1
    // for one sized in pixels.
    QFont titleFont = lblPageTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    lblPageTitle->setFont(titleFont);
    right->addWidget(lblPageTitle);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    right->addWidget(line);

    auto* pages = new QGridLayout;
    right->addLayout(pages, 1);
    // The pages are made in step order, with tags 10 to 14; the frame numbers do not follow that
    // order, so go by the tag. Creation order is also Qt's default Tab order, which puts the
    // fields of a page ahead of Back, Next and Cancel.
    Frame3 = createIntroPage();
    Frame4 = createProfilePage();
    Frame5 = createWeightPage();
    Frame1 = createNutrientPage();
    Frame2 = createColorPage();
    for (QFrame* frame : {Frame3, Frame4, Frame5, Frame1, Frame2})
        pages->addWidget(frame, 0, 0);

    lblDisclaimer1 = named(new QLabel(tr("Atkins Diet® is a registered trademark of Atkins Nutritionals, Inc."), this),
                           QStringLiteral("lblDisclaimer1"));
    QFont small = lblDisclaimer1->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    lblDisclaimer1->setFont(small);
    // Hidden at first, it leaves its space to the pages until it is shown.
    lblDisclaimer1->setVisible(false);
    right->addWidget(lblDisclaimer1);

    auto* bottomLine = new QFrame(this);
    bottomLine->setFrameShape(QFrame::HLine);
    bottomLine->setFrameShadow(QFrame::Sunken);
    outer->addWidget(bottomLine);
    auto* buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    buttons->addStretch(1);
    cmdBack = named(new QPushButton(tr("< &Back"), this), QStringLiteral("cmdBack"));
    cmdNext = named(new QPushButton(tr("&Next >"), this), QStringLiteral("cmdNext"));
    cmdCancel = named(new QPushButton(tr("&Cancel"), this), QStringLiteral("cmdCancel"));
    for (QPushButton* button : {cmdBack, cmdNext, cmdCancel}) {
        // A push button in a dialog is auto-default unless told otherwise, and Enter in a text box
        // could then press it and leave the page.
        button->setAutoDefault(false);
        // A minimum rather than a fixed width, so that a longer translated caption still fits.
        button->setMinimumWidth(units::twipsToPx(1215));
        buttons->addWidget(button);
    }
    connect(cmdBack, &QPushButton::clicked, this, &frmWizard::cmdBack_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmWizard::cmdNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmWizard::cmdCancel_Click);
    // The window cannot be resized, so a longer text or an extra field on a page has to fit into
    // this size.
    setFixedSize(units::twipsToPx(10800, 6600));
}

QFrame* frmWizard::createIntroPage()
{
    QFrame* page = newPageFrame(10, QStringLiteral("Frame3"), this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(text(tr("This wizard will walk you through a few steps required to get you started with Trimlog "
                              "Vexa.  A simple profile will be created for you, which will serve as the basis for "
                              "all charts and projections."),
                           page));
    layout->addSpacing(12);
    layout->addWidget(text(tr("If you prefer, you can skip this wizard for now and work with a sample profile. To do "
                              "so, click the &lt;Skip Wizard&gt; button, and this wizard will reappear the next time "
                              "you start the program."),
                           page));
    // A child of the page, not of the dialog, so it disappears together with the first step.
    cmdSkip = named(new QPushButton(tr("&Skip Wizard"), page), QStringLiteral("cmdSkip"));
    cmdSkip->setToolTip(tr("Click here to skip the wizard and load a sample profile"));
    cmdSkip->setAutoDefault(false);
    layout->addWidget(cmdSkip, 0, Qt::AlignLeft);
    layout->addStretch(1);
    connect(cmdSkip, &QPushButton::clicked, this, &frmWizard::cmdSkip_Click);
    return page;
}

QFrame* frmWizard::createProfilePage()
{
    QFrame* page = newPageFrame(11, QStringLiteral("Frame4"), this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(text(tr("Enter your <b>name</b> in the box below.  If needed, you can add friends and family "
                              "members later, once you start using the program."),
                           page));
    txtPersonName = box(QStringLiteral("txtPersonName"), tr("Name"), 3600, page);
    layout->addWidget(txtPersonName);
    // The question is kept in a list so that it can be reached later together with the other
    // widgets of that question. The layout takes it back with first(), which is the right label as
    // long as the list was empty, that is, as long as the page is built once.
    uomQuestion << text(tr("Choose the <b>measurement system</b> that you use when recording your weight and "
                           "height.  If you live in the US, you should choose \"US/Imperial\"."),
                        page);
    layout->addWidget(uomQuestion.first());
    cboUomID = named(new QComboBox(page), QStringLiteral("cboUomID"));
    cboUomID->setFixedWidth(units::twipsToPx(3600));
    layout->addWidget(cboUomID);
    layout->addWidget(text(tr("Enter your <b>height, birth date, and gender</b> into the fields below."), page));

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    grid->addWidget(caption(tr("Height:"), page), 0, 0);
    auto* height = new QHBoxLayout;
    txtHeight1 = box(QStringLiteral("txtHeight1"), tr("Height"), 600, page);
    // Both height boxes start at 0, so the height holds numbers even when nothing is typed.
    txtHeight1->setText(QStringLiteral("0"));
    lblHeight1 = caption(tr("feet"), page, QStringLiteral("lblHeight1"));
    txtHeight2 = box(QStringLiteral("txtHeight2"), {}, 600, page);
    txtHeight2->setText(QStringLiteral("0"));
    lblHeight2 = caption(tr("inches"), page, QStringLiteral("lblHeight2"));
    platform::nameByCaption(lblHeight2, txtHeight2); // the second box is read as its unit
    // The list type is spelled out because boxes and labels are different pointer types, from
    // which a bare braced list cannot deduce one.
    for (QWidget* w : std::initializer_list<QWidget*>{txtHeight1, lblHeight1, txtHeight2, lblHeight2})
        height->addWidget(w);
    height->addStretch(1);
    grid->addLayout(height, 0, 1);
    grid->addWidget(caption(tr("Birth Date:"), page), 1, 0);
    auto* birth = new QHBoxLayout;
    txtBirthDate = box(QStringLiteral("txtBirthDate"), tr("Birth Date"), 1500, page);
    cmdBirthDate = dateButton(QStringLiteral("cmdBirthDate"), page);
    birth->addWidget(txtBirthDate);
    birth->addWidget(cmdBirthDate);
    birth->addStretch(1);
    grid->addLayout(birth, 1, 1);
    grid->addWidget(caption(tr("Gender:"), page), 2, 0);
    auto* gender = new QHBoxLayout;
    // The two buttons exclude each other because they share the page as parent; a further radio
    // button placed directly on this page would join the group. Neither is checked here.
    optGenderMale = named(new QRadioButton(tr("Male"), page), QStringLiteral("optGenderMale"));
    optGenderFemale = named(new QRadioButton(tr("Female"), page), QStringLiteral("optGenderFemale"));
    gender->addWidget(optGenderMale);
    gender->addWidget(optGenderFemale);
    gender->addStretch(1);
    grid->addLayout(gender, 2, 1);
    grid->setColumnStretch(1, 1);
    layout->addStretch(1);

    core::installInputRules(txtPersonName, core::TextBoxRules);
    core::installInputRules(txtHeight1, core::InputRule::SelectAll | core::InputRule::KeypadDecimal);
    core::installInputRules(txtHeight2, core::InputRule::SelectAll | core::InputRule::KeypadDecimal);
    core::installInputRules(txtBirthDate, core::InputRule::SelectAll);
    // The dialog filters these boxes, the three of the weight page and itself, so eventFilter has
    // to tell them apart by the watched object. Installed after the input rules, it sees an event
    // before any filter those rules put on the box.
    for (QLineEdit* edit : {txtPersonName, txtHeight1, txtHeight2, txtBirthDate})
        edit->installEventFilter(this);
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so code
    // can preset the list without running the handler.
    connect(cboUomID, &QComboBox::activated, this, &frmWizard::cboUomID_Click);
    connect(cmdBirthDate, &QPushButton::clicked, this, &frmWizard::cmdBirthDate_Click);
    return page;
}

QFrame* frmWizard::createWeightPage()
{
    QFrame* page = newPageFrame(12, QStringLiteral("Frame5"), this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(text(tr("Enter your <b>goal weight</b> into the box below.  If you are unsure, click the "
                              "&lt;Tell Me...&gt; button to calculate a healthy goal for someone of your height."),
                           page));
    auto* goal = new QHBoxLayout;
    txtGoal = box(QStringLiteral("txtGoal"), tr("Goal Weight"), 900, page);
    // The box starts with a word, not a number, so whatever reads the goal must be ready for text
    // that does not parse.
    txtGoal->setText(tr("Goal"));
    // This unit caption and the one beside the starting weight are members with the same first
    // text; a change of measurement system has to reach both.
    lblUomWeight1 = caption(tr("lbs."), page, QStringLiteral("lblUomWeight1"));
    cmdTellMe = named(new QPushButton(tr("&Tell Me..."), page), QStringLiteral("cmdTellMe"));
    cmdTellMe->setToolTip(tr("Click here to see a suggested goal based on your height"));
    cmdTellMe->setAutoDefault(false);
    goal->addWidget(txtGoal);
    goal->addWidget(lblUomWeight1);
    goal->addSpacing(12);
    goal->addWidget(cmdTellMe);
    goal->addStretch(1);
    layout->addLayout(goal);
    layout->addWidget(text(tr("Enter your <b>starting weight</b> and <b>starting date</b> in the fields below.  This "
                              "will be the first weight on your weight loss calendar."),
                           page));
    auto* start = new QHBoxLayout;
    txtStartingWeight = box(QStringLiteral("txtStartingWeight"), tr("Starting Weight"), 900, page);
    lblUomWeight2 = caption(tr("lbs."), page, QStringLiteral("lblUomWeight2"));
    txtStartingDate = box(QStringLiteral("txtStartingDate"), tr("Starting Date"), 1500, page);
    cmdCalendar = dateButton(QStringLiteral("cmdCalendar"), page);
    start->addWidget(txtStartingWeight);
    start->addWidget(lblUomWeight2);
    start->addSpacing(12);
    start->addWidget(txtStartingDate);
    start->addWidget(cmdCalendar);
    start->addStretch(1);
    layout->addLayout(start);

    auto* lblDiet = text(tr("Are you following a specific <b>diet plan</b> or do you have specific <b>nutritional "
                            "needs</b>?  Please make a selection from the list below."),
                         page);
    lblDiet->setObjectName(QStringLiteral("lblDiet"));
    cboDiet = named(new QComboBox(page), QStringLiteral("cboDiet"));
    cboDiet->setFixedWidth(units::twipsToPx(3600));
    // Each plan pairs a code with its caption, in display order rather than code order. The code
    // is stored as the item's data, so a choice must be read by data and not by its position: 107
    // stands sixth and 100 seventh.
    const QList<QPair<int, QString>> plans{
        {101, tr("The Atkins Diet®")},      {102, tr("The Zone")},          {103, tr("Low Carb Diets")},
        {104, tr("Calorie-Based Diets")},   {105, tr("Low Fat Diets")},     {107, tr("Low Sodium Diets")},
        {100, tr("Overall Health & Wellness")}, {106, tr("Vitamins & Minerals Only")},
        {108, tr("Other/Customized Diet Plan")}};
    for (const auto& plan : plans)
        cboDiet->addItem(plan.second, plan.first);
    // Looks the default up by code: 100 is found at index 6, counted from 0. Were that entry
    // removed, findData would give -1 and the list would start with nothing chosen.
    cboDiet->setCurrentIndex(cboDiet->findData(100));
    layout->addWidget(lblDiet);
    layout->addWidget(cboDiet);
    // The question and its list are kept together so that both can be treated as one, for example
    // hidden at once.
    dietControls << lblDiet << cboDiet;
    layout->addStretch(1);

    core::installInputRules(txtGoal, core::TextBoxRules | core::InputRule::KeypadDecimal);
    core::installInputRules(txtStartingWeight, core::TextBoxRules | core::InputRule::KeypadDecimal);
    core::installInputRules(txtStartingDate, core::TextBoxRules);
    for (QLineEdit* edit : {txtGoal, txtStartingWeight, txtStartingDate})
        edit->installEventFilter(this);
    connect(cmdTellMe, &QPushButton::clicked, this, &frmWizard::cmdTellMe_Click);
    connect(cmdCalendar, &QPushButton::clicked, this, &frmWizard::cmdCalendar_Click);
    connect(cboDiet, &QComboBox::activated, this, &frmWizard::cboDiet_Click);
    return page;
}

QFrame* frmWizard::createNutrientPage()
{
    QFrame* page = newPageFrame(13, QStringLiteral("Frame1"), this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(text(tr("Select up to <b>ten nutrients</b> to track in your daily Meals Journal.  If you like, "
                              "you can also set a daily target or limit for each nutrient."),
                           page));
    // Sets grdNutrients, so it has to run before the grid is added to the layout on the next line.
    createNutrientGrid(page);
    // The grid takes the spare height of the page, which is why this page ends without a stretch.
    layout->addWidget(grdNutrients, 1);
    auto* row = new QHBoxLayout;
    lblNutrients = caption(tr("Note: The preset targets listed here are just examples."), page,
                           QStringLiteral("lblNutrients"));
    lblNutrients->setWordWrap(true);
    cmdNutrientsHelp = named(new QPushButton(tr("Help..."), page), QStringLiteral("cmdNutrientsHelp"));
    cmdNutrientsHelp->setAutoDefault(false);
    row->addWidget(lblNutrients, 1);
    row->addWidget(cmdNutrientsHelp);
    layout->addLayout(row);
    layout->addWidget(text(tr("What single nutrient is <b>most important</b> to your diet?"), page));
    cboNutrientID = named(new QComboBox(page), QStringLiteral("cboNutrientID"));
    cboNutrientID->setFixedWidth(units::twipsToPx(3600));
    layout->addWidget(cboNutrientID);
    connect(cmdNutrientsHelp, &QPushButton::clicked, this, &frmWizard::cmdNutrientsHelp_Click);
    return page;
}

// Binds the grid to a data source on the main database. Most column names differ from the fields
// they show: NutrientID reads MealID, Select reads IsModified, Description reads MealDesc and
// NutSortOrder reads MealGroupID. The rows given to datNutrients must therefore supply those
// fields and Amount.
void frmWizard::createNutrientGrid(QFrame* page)
{
    using platform::GridColumnProps;
    // Owned by the dialog while the grid is owned by the page. No record source is set here, so
    // the grid has no rows until one is given.
    datNutrients = named(new platform::DataSource(core::MainDB(), this), QStringLiteral("datNutrients"));
    grdNutrients = named(new platform::DataGrid(page), QStringLiteral("grdNutrients"));
    GridColumnProps id = GridColumnProps::make(QStringLiteral("NutrientID"), tr("LinkID"), QStringLiteral("MealID"));
    id.visible = false;
    GridColumnProps select = GridColumnProps::make(QStringLiteral("Select"), QStringLiteral(" "),
                                                   QStringLiteral("IsModified"), 714);
    select.style = GridColumnProps::Style::CheckBox;
    GridColumnProps description =
        GridColumnProps::make(QStringLiteral("Description"), tr("Nutrient"), QStringLiteral("MealDesc"), 3969);
    description.locked = true;
    GridColumnProps order =
        GridColumnProps::make(QStringLiteral("NutSortOrder"), tr("Order"), QStringLiteral("MealGroupID"));
    order.visible = false;
    GridColumnProps amount =
        GridColumnProps::make(QStringLiteral("Amount"), tr("Target/Limit"), QStringLiteral("Amount"), 1799);
    // Two texts offered in the cell. They are translated, so code that compares a cell with them
    // must use the same translated text.
    amount.valueItems = QStringList{tr("None"), tr("(type a value)")};
    // Hidden columns count in the positions: id 0, select 1, description 2, order 3, amount 4.
    // Code that addresses a column by number depends on this order.
    grdNutrients->columns().assign({id, select, description, order, amount});
    grdNutrients->setDataSource(datNutrients);
    // The handler gets cancel by reference, so setting it there refuses the change; the new value
    // itself is not passed on.
    grdNutrients->events().beforeColUpdate = [this](int col, const QVariant&, bool& cancel) {
        grdNutrients_BeforeColUpdate(col, cancel);
    };
    // A tick is taken at once, not when the cell is left.
    grdNutrients->events().change = [this] { grdNutrients_AfterColUpdate(grdNutrients->col()); };
    core::storeRowOnLeavingGrid(grdNutrients);
}

QFrame* frmWizard::createColorPage()
{
    QFrame* page = newPageFrame(14, QStringLiteral("Frame2"), this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(text(tr("You can make Trimlog Vexa even more fun and motivating to use by putting your own "
                              "personal touch on the look and feel of the program."),
                           page));
    layout->addWidget(text(tr("To do this, select a <b>color scheme</b> below.  You can always change this later, in "
                              "the Setup window, where you'll also find even more colors to choose from."),
                           page));
    auto* row = new QHBoxLayout;
    auto* options = new QVBoxLayout;
    // The bound must match the size of ColorChoices. Object names count from 1 while the index
    // counts from 0, so entry 2 becomes optBackColor3.
    for (int i = 0; i < 5; ++i) {
        auto* option = named(new QRadioButton(tr(ColorChoices[i].caption), page),
                             QStringLiteral("optBackColor%1").arg(i + 1));
        // The colour travels with the button, so the chosen scheme can be read from whichever
        // option is checked without the table.
        option->setProperty("Color", ColorChoices[i].color);
        // the click of the mouse, Space, the arrow keys and a screen reader's toggle alike
        connect(option, &QRadioButton::clicked, this, [this, i] { selectBackColor(i); });
        optBackColor << option;
        options->addWidget(option);
    }
    // Checks the default, "Breathtaking Blue". setChecked does not emit clicked, so
    // selectBackColor is not run by this.
    optBackColor[2]->setChecked(true);
    row->addLayout(options);
    auto* preview = new QVBoxLayout;
    pnlMonth = named(new QLabel(tr("Month"), page), QStringLiteral("pnlMonth"));
    pnlMonth->setAlignment(Qt::AlignCenter);
    pnlMonth->setFrameShape(QFrame::Panel);
    pnlMonth->setFrameShadow(QFrame::Raised);
    // A label does not paint its palette's background by itself; without this a background colour
    // set through the palette would not show.
    pnlMonth->setAutoFillBackground(true);
    pnlMonth->setFixedSize(units::twipsToPx(1800, 900));
    preview->addWidget(pnlMonth);
    preview->addWidget(caption(tr("(Preview)"), page), 0, Qt::AlignHCenter);
    preview->addStretch(1);
    row->addLayout(preview);
    layout->addLayout(row);
    layout->addStretch(1);
    // Shows the default's colour, 16769216, since checking the option above did not. The index
    // must stay the same as the one checked there, and pnlMonth must already exist.
    setPreview(ColorChoices[2].color);
    return page;
}

} // namespace profiles
