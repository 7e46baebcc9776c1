// The options window's controls and pages.
#include "profiles/frmSetup.h"

#include "colorbox/OpalColorBox.h"
#include "core/InputRulesFilter.h"
#include "core/MainState.h"
#include "core/NamedControl.h"
#include "journal/NutrientModel.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "profiles/SetupRules.h"
#include "platform/ReaderNames.h"
#include "platform/TabArrows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace profiles {
namespace {

using core::named;

// named() hands back the pointer it is given with its type kept, so a control can be made, named
// and stored in its field in one expression. The parent passed here owns the box and deletes it.
QCheckBox* check(const QString& text, const QString& name, QWidget* parent)
{
    return named(new QCheckBox(text, parent), name);
}

// The parent matters beyond ownership: Qt makes radio buttons with the same parent exclude each
// other. Options that form one choice must therefore be given the same group box, and separate
// choices need separate boxes.
QRadioButton* option(const QString& text, const QString& name, QWidget* parent)
{
    return named(new QRadioButton(text, parent), name);
}

// Makes an explanatory text that wraps to the width its layout gives it, so a long note does not
// force its page to be wide.
QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Without this QLabel guesses the format, and text in angle brackets can be taken for a tag
    // and vanish. The notes on the last page contain <Reset Main> and <Reset Q.J.>, which must
    // show as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The window has no default button: a Return in its boxes presses none (New would start the wizard
// over it); a Return on a button presses that button.
QPushButton* button(const QString& text, const QString& name, const QString& tip, QWidget* parent)
{
    auto* b = named(new QPushButton(text, parent), name);
    b->setToolTip(tip);
    // A push button inside a QDialog starts out auto-default, and Return in a line edit would then
    // press one of them. It has to be switched off button by button, so a new button on this
    // window should be made through this helper too.
    b->setAutoDefault(false);
    return b;
}

// Makes a list the user picks from without typing. It comes back with no columns or rows;
// fillLists() supplies them later through fill().
platform::DataCombo* list(const QString& name, QWidget* parent)
{
    auto* combo = named(new platform::DataCombo(parent), name);
    combo->setEditable(false);
    return combo;
}

// Gives a list its columns and rows. Each row is one string with tabs between the fields, in the
// order of the columns: an entry with value 2 and text Waist becomes "2", a tab, "Waist". With
// unitColumn a further tab and the entry's extra text follow. A text that itself held a tab would
// no longer match the columns.
void fill(platform::DataCombo* combo, const QList<ListEntry>& entries, bool unitColumn = false)
{
    QList<platform::GridColumnProps> columns{platform::GridColumnProps::make(QStringLiteral("Value"), {}, {}, 500),
                                             platform::GridColumnProps::make(QStringLiteral("Name"), {}, {}, 3600)};
    // The same flag adds the column here and the field in the loop below, so the two stay in step.
    // Without it an entry's extra text is left out.
    if (unitColumn)
        columns << platform::GridColumnProps::make(QStringLiteral("Unit"), {}, {}, 600);
    combo->columns().assign(columns);
    // The number stays in the row as its first field, but the user sees only the name and, where
    // there is one, the unit.
    combo->columns()[0].setVisible(false);
    // Old rows go before new ones are added, so filling a list a second time replaces its contents
    // instead of doubling them. An empty entry list leaves the combo with columns and no rows.
    combo->removeAll();
    for (const ListEntry& entry : entries) {
        QString row = QString::number(entry.value) + QLatin1Char('\t') + entry.text;
        if (unitColumn)
            row += QLatin1Char('\t') + entry.extra;
        combo->addItem(row);
    }
}

} // namespace

// Builds the whole window: each create...Page() call makes one page, stores its controls in the
// public fields and connects their handlers. Until this has run those fields are null, so
// fillLists() and anything that loads values into the controls must come after it.
void frmSetup::createControls()
{
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    platform::keepTabArrowsForTheMouse(*SSTab1);
    // The order of these calls fixes each tab's index, and it must match the Page enum: Profiles
    // is 0, Rewards 4, Other Settings 6. A page put in between needs its enum value in the same
    // place. The pages are made without a parent; addTab() gives them to the tab control, which
    // then owns them.
    SSTab1->addTab(createProfilesPage(), tr(" Profiles "));
    SSTab1->addTab(createDisplayPage(), tr(" Display "));
    // The arguments are the first and last chart, both included. Charts 1 to 3 share this page;
    // chart 4 has the next one, together with the body measurement options.
    SSTab1->addTab(createChartsPage(1, 3, false), tr(" Charts 1 "));
    SSTab1->addTab(createChartsPage(4, 4, true), tr(" Charts 2 "));
    SSTab1->addTab(createRewardsPage(), tr(" Rewards "));
    SSTab1->addTab(createJournalPage(), tr(" Journal "));
    SSTab1->addTab(createOtherPage(), tr(" Other Settings "));

    cmdOK = button(tr("&OK"), QStringLiteral("cmdOK"), tr("Click here to close and save your settings"), this);
    cmdCancel = button(tr("&Cancel"), QStringLiteral("cmdCancel"),
                       tr("Click here to cancel any changes (except to profiles)"), this);
    cmdHelp = button(tr("&Help"), QStringLiteral("cmdHelp"), tr("Click here to get help with the current tab"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    // The buttons go to the window's own slots and not straight to accept() or reject(), so
    // cmdOK_Click() and cmdCancel_Click() decide what happens before the window closes.
    connect(cmdOK, &QPushButton::clicked, this, &frmSetup::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetup::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSetup::cmdHelp_Click);
}

// Builds two alternative panels for the upper part of the page, with the units group below them.
// All the ordinary profile controls sit in one wrapper widget, so they can be shown or hidden
// together.
QWidget* frmSetup::createProfilesPage()
{
    auto* page = new QWidget;
    // No field keeps this wrapper. It can be reached as the parent widget of grdPeople or of the
    // other controls made in it.
    auto* profiles = new QWidget(page);
    grdPeople = named(new platform::DataGrid(profiles), QStringLiteral("grdPeople"));
    grdPeople->setMinimumHeight(180);
    ddnGenders = named(new platform::DropDown(profiles), QStringLiteral("ddnGenders"));
    ddnGenders->hide();
    txtTempDate = named(new QLineEdit(profiles), QStringLiteral("txtTempDate"));
    // The box is in no layout, so if visible it would sit in the wrapper's top left corner over
    // other controls. An explicit hide() also keeps it hidden when the page itself is shown.
    txtTempDate->hide();
    cmdNewProfile = button(tr("New"), QStringLiteral("cmdNewProfile"), tr("Click here to add a new user or profile"),
                           profiles);
    cmdDeleteProfile = button(tr("Delete"), QStringLiteral("cmdDeleteProfile"),
                              tr("Click here to delete the currently selected profile"), profiles);
    cmdPassword = button(tr("Password..."), QStringLiteral("cmdPassword"),
                         tr("Click here to assign or remove a password for the currently loaded profile"), profiles);
    auto* profileButtons = new QHBoxLayout;
    profileButtons->addWidget(cmdNewProfile);
    profileButtons->addWidget(cmdDeleteProfile);
    profileButtons->addStretch();
    profileButtons->addWidget(cmdPassword);
    auto* profilesLayout = new QVBoxLayout(profiles);
    // The page's own layout already has margins. A second set here would indent the grid and its
    // buttons against the units group below.
    profilesLayout->setContentsMargins(0, 0, 0, 0);
    profilesLayout->addWidget(new QLabel(tr("Current User Profiles:"), profiles));
    // The grid is the only item with a stretch factor, so it takes the extra height when the
    // window grows, and the caption and buttons keep theirs.
    profilesLayout->addWidget(grdPeople, 1);
    profilesLayout->addLayout(profileButtons);

    // The multi-profile edition's panel stands in the profile controls' place.
    pnlCrewProfiles = named(new QWidget(page), QStringLiteral("pnlCrewProfiles"));
    cmdCrewProfileAdmin = button(tr("Profile Administrator"), QStringLiteral("cmdCrewProfileAdmin"), {},
                                 pnlCrewProfiles);
    auto* crewLayout = new QVBoxLayout(pnlCrewProfiles);
    // This stretch and the equal one after the button share the spare height, which keeps the note
    // and the button in the middle of the panel.
    crewLayout->addStretch();
    // Centred within its full width: a wrapped label aligned in the layout gets its height for too narrow a line.
    QLabel* crewNote = note(tr("Click the button below to manage your user profiles."), pnlCrewProfiles);
    crewNote->setAlignment(Qt::AlignHCenter);
    crewLayout->addWidget(crewNote);
    crewLayout->addWidget(cmdCrewProfileAdmin, 0, Qt::AlignHCenter);
    crewLayout->addStretch();
    // The page starts with the ordinary profile controls showing. Whoever shows this panel has to
    // hide the other, since both lie in the same cell.
    pnlCrewProfiles->hide();

    // The group belongs to the page and not to either panel, so the measurement system can be
    // chosen whichever panel is showing.
    auto* units = new QGroupBox(tr("Units of Measure: "), page);
    cboUomID = list(QStringLiteral("cboUomID"), units);
    auto* unitsLayout = new QGridLayout(units);
    unitsLayout->addWidget(new QLabel(tr("Measurement System:"), units), 0, 0);
    unitsLayout->addWidget(cboUomID, 0, 1);
    unitsLayout->addWidget(note(tr("Choose the measurement system  that you use when recording your weight and "
                                   "height.  This affects the weight display through the program as well as the "
                                   "BMI chart."),
                                units),
                           1, 0, 1, 2);
    unitsLayout->setColumnStretch(1, 1);

    auto* layout = new QGridLayout(page);
    layout->addWidget(profiles, 0, 0);
    // Two widgets in one grid cell are allowed and would be drawn over each other. It works
    // because a hidden widget takes no room, so the visible one gets the whole cell.
    layout->addWidget(pnlCrewProfiles, 0, 0);
    layout->addWidget(units, 1, 0);
    layout->setRowStretch(0, 1);

    connect(cmdNewProfile, &QPushButton::clicked, this, &frmSetup::cmdNewProfile_Click);
    connect(cmdDeleteProfile, &QPushButton::clicked, this, &frmSetup::cmdDeleteProfile_Click);
    connect(cmdPassword, &QPushButton::clicked, this, &frmSetup::cmdPassword_Click);
    connect(cmdCrewProfileAdmin, &QPushButton::clicked, this, &frmSetup::cmdCrewProfileAdmin_Click);
    // The combo reports a click through a callable it holds, not through a Qt signal, so there is
    // no connect() here. Assigning puts this handler in place of an earlier one. The lambda keeps
    // a pointer to the window, which holds the combo among its descendants.
    cboUomID->events().click = [this] { cboUomID_Click(); };
    return page;
}

// Builds four groups: calendar options, the sign used for lost weight, the default nutrient, and
// the colour scheme of each profile. The last pairs a colour box with a grid, and the row selected
// in the grid tells which profile the colour is for.
QWidget* frmSetup::createDisplayPage()
{
    auto* page = new QWidget;
    auto* calendar = new QGroupBox(tr("Calendar Options: "), page);
    chkOpenToday = check(tr(" On Startup, Open on Today's Date"), QStringLiteral("chkOpenToday"), calendar);
    chkShowLoss = check(tr(" Show Daily Weight Loss"), QStringLiteral("chkShowLoss"), calendar);
    // A doubled ampersand shows as one. A single one would be dropped and make the following
    // character a shortcut key.
    chkColorCoding = check(tr(" Use Color Codes When Displaying Loss && Gain"), QStringLiteral("chkColorCoding"),
                           calendar);
    chkShowCalories = check(tr(" Show Daily Nutrient Totals on the Calendar"), QStringLiteral("chkShowCalories"),
                            calendar);
    auto* calendarLayout = new QVBoxLayout(calendar);
    for (QWidget* w : {static_cast<QWidget*>(chkOpenToday), static_cast<QWidget*>(chkShowLoss),
                       static_cast<QWidget*>(chkColorCoding), static_cast<QWidget*>(chkShowCalories)})
        calendarLayout->addWidget(w);
    calendarLayout->addWidget(note(tr("(also select a nutrient to track below)"), calendar));

    auto* loss = new QGroupBox(tr("When I Lose Weight: "), page);
    optShowPositive = option(tr("Show Positive Values"), QStringLiteral("optShowPositive"), loss);
    optShowNegative = option(tr("Show Negative Values"), QStringLiteral("optShowNegative"), loss);
    auto* lossLayout = new QVBoxLayout(loss);
    lossLayout->addWidget(optShowPositive);
    lossLayout->addWidget(optShowNegative);
    lossLayout->addWidget(note(tr("This setting affects the calendar, weekly loss, monthly loss, and charts."), loss));

    auto* nutrient = new QGroupBox(tr("Default Nutrient to Display (Calendar and Chart #3): "), page);
    cboNutrientID = list(QStringLiteral("cboNutrientID"), nutrient);
    // The list has no caption label beside it, only the title of its group, so it gets a name of
    // its own for screen readers, without the part in brackets.
    platform::setReaderName(cboNutrientID, tr("Default Nutrient to Display"));
    auto* nutrientLayout = new QVBoxLayout(nutrient);
    nutrientLayout->addWidget(cboNutrientID);
    nutrientLayout->addWidget(note(tr("Select a nutrient from this list that you would like to display by default on "
                                      "the Calendar.  This is also the nutrient that is displayed on Chart #3, unless "
                                      "changed during the program."),
                                   nutrient));

    auto* colors = new QGroupBox(tr("Color Schemes:"), page);
    cboBackColor = named(new OpalColorBox(colors), QStringLiteral("cboBackColor"));
    cmdResetBackColor = button(tr("Reset"), QStringLiteral("cmdResetBackColor"),
                               tr("Click here to restore the default color for this profile."), colors);
    grdPeopleColors = named(new platform::DataGrid(colors), QStringLiteral("grdPeopleColors"));
    grdPeopleColors->setMinimumHeight(110);
    auto* colorsLayout = new QGridLayout(colors);
    colorsLayout->addWidget(cboBackColor, 0, 0);
    colorsLayout->addWidget(cmdResetBackColor, 0, 1);
    colorsLayout->addWidget(note(tr("Select a profile in the list at the right, then select a Color Scheme above to "
                                    "use for that profile.  This setting works best when your display settings are "
                                    "more than 256 colors."),
                                 colors),
                            1, 0, 1, 2);
    colorsLayout->addWidget(note(tr("Tip: Shades 1 or 2 of your selected color will likely give the best results."),
                                 colors),
                            2, 0, 1, 2);
    // Column 2 across rows 0 to 2, so the grid stands beside the colour box, the Reset button and
    // both notes, and columns 0 and 2 share the spare width equally.
    colorsLayout->addWidget(grdPeopleColors, 0, 2, 3, 1);
    colorsLayout->setColumnStretch(0, 1);
    colorsLayout->setColumnStretch(2, 1);

    // The notes speak of positions: the calendar's says the nutrient is chosen "below", and the
    // colour note says "at the right" and "above". Moving a group or the colour grid means
    // changing those texts as well.
    auto* layout = new QGridLayout(page);
    layout->addWidget(calendar, 0, 0);
    layout->addWidget(loss, 0, 1);
    layout->addWidget(nutrient, 1, 0, 1, 2);
    layout->addWidget(colors, 2, 0, 1, 2);

    cboNutrientID->events().click = [this] { cboNutrientID_Click(); };
    // Unlike the combos, the colour box has a real Qt signal for its click, so it is connected in
    // the usual way.
    connect(cboBackColor, &OpalColorBox::Click, this, &frmSetup::cboBackColor_Click);
    connect(cmdResetBackColor, &QPushButton::clicked, this, &frmSetup::cmdResetBackColor_Click);
    return page;
}

// Makes the controls of one chart and stores them under the chart's own number: chart 2 fills
// index 2 of each array and its names end in 2, as in fraChart2 and cboLineColor2. The number must
// be 1 to 4, as the arrays have five places, index 0 stays null and the index is not checked.
QGroupBox* frmSetup::createChartFrame(int chart, const QString& caption)
{
    // The frame is made without a parent. It gets one when createChartsPage() adds it to the
    // page's layout, so a caller must place the returned frame or delete it.
    auto* frame = named(new QGroupBox(caption), QStringLiteral("fraChart%1").arg(chart));
    fraChart[std::size_t(chart)] = frame;
    const QString n = QString::number(chart);
    const auto i = std::size_t(chart);
    chkShowGridlines[i] = check(tr(" Show Gridlines"), QStringLiteral("chkShowGridlines") + n, frame);
    chkShowDataLabels[i] = check(tr(" Show Data Labels"), QStringLiteral("chkShowDataLabels") + n, frame);
    chkPlotPoints[i] = check(tr(" Plot Data Points"), QStringLiteral("chkPlotPoints") + n, frame);
    cboLineWidth[i] = list(QStringLiteral("cboLineWidth") + n, frame);
    cboLineColor[i] = named(new OpalColorBox(frame), QStringLiteral("cboLineColor") + n);
    cboPointColor[i] = named(new OpalColorBox(frame), QStringLiteral("cboPointColor") + n);
    // The chart boxes offer the chart properties' palette, which holds pure colours.
    cboLineColor[i]->setPalette(ap8x8);
    cboPointColor[i]->setPalette(ap8x8);
    auto* layout = new QGridLayout(frame);
    layout->addWidget(chkShowGridlines[i], 0, 0);
    layout->addWidget(chkShowDataLabels[i], 1, 0);
    layout->addWidget(chkPlotPoints[i], 2, 0);
    layout->addWidget(new QLabel(tr("Line Width:"), frame), 0, 1);
    layout->addWidget(cboLineWidth[i], 0, 2);
    // A colour box is read by its own caption, not by the frame's title as both would be.
    auto* lineCaption = new QLabel(tr("Line Color:"), frame);
    auto* pointCaption = new QLabel(tr("Points/Labels:"), frame);
    platform::nameByCaption(lineCaption, cboLineColor[i]);
    platform::nameByCaption(pointCaption, cboPointColor[i]);
    layout->addWidget(lineCaption, 1, 1);
    layout->addWidget(cboLineColor[i], 1, 2);
    layout->addWidget(pointCaption, 2, 1);
    layout->addWidget(cboPointColor[i], 2, 2);
    // Only the column with the lists and colour boxes widens; the check boxes and captions keep
    // their natural width.
    layout->setColumnStretch(2, 1);
    return frame;
}

// Stacks the frames of charts firstChart to lastChart, both included, and with bodyTypes adds the
// choice of body measurement under them. Called with (1, 3, false) it gives three frames, with (4,
// 4, true) one frame and the eight options.
QWidget* frmSetup::createChartsPage(int firstChart, int lastChart, bool bodyTypes)
{
    // Indexed by chart number, so the empty text holds the unused place 0. The number a caption
    // shows is not always its index: chart 4 is captioned with a 5.
    static const char* const captions[] = {"", "1. Pounds Lost by Week: ", "2. Weight Progress by Day: ",
                                           "3. Total Nutrient by Day: ", "5. Your Body Measurements: "};
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (int chart = firstChart; chart <= lastChart; ++chart)
        layout->addWidget(createChartFrame(chart, tr(captions[chart])));
    // Only a call with bodyTypes set fills optBodyType. createControls() makes one such call; a
    // second would overwrite the pointers of the first.
    if (bodyTypes) {
        auto* types = new QGroupBox(tr("Show this Body Measurement First:"), page);
        auto* typesLayout = new QGridLayout(types);
        static const char* const names[] = {"Chest", "Waist", "Hips", "Body Fat %", "Bicep", "Forearm", "Thigh", "Calf"};
        for (int i = 0; i < 8; ++i) {
            optBodyType[std::size_t(i)] = option(tr(names[i]), QStringLiteral("optBodyType%1").arg(i), types);
            // Fills down the columns, four to each: i = 3 (Body Fat %) goes to row 3, column 0,
            // and i = 5 (Forearm) to row 1, column 1.
            typesLayout->addWidget(optBodyType[std::size_t(i)], i % 4, i / 4);
        }
        layout->addWidget(types);
    }
    layout->addStretch();
    return page;
}

// Builds a heading, the reward choice with its amounts, message and sound, and a note at the foot.
// The heading and the note are made empty here and get their text elsewhere.
QWidget* frmSetup::createRewardsPage()
{
    auto* page = new QWidget;
    pnlRewardSettings = named(new QLabel(page), QStringLiteral("pnlRewardSettings"));
    pnlRewardSettings->setTextFormat(Qt::PlainText);
    // A changed copy of the label's own font is set back, so family and size stay as they were and
    // only the weight differs.
    QFont heading = pnlRewardSettings->font();
    heading.setBold(true);
    pnlRewardSettings->setFont(heading);
    pnlRewardSettings->setFrameStyle(QFrame::Panel | QFrame::Raised);

    auto* give = new QGroupBox(tr("Give Me a Reward: "), page);
    // All four options have the same parent, so choosing one clears the others. This one has no
    // amount box and stands alone in row 0.
    optRewardNone = option(tr("Never"), QStringLiteral("optRewardNone"), give);
    optRewardDaily = option(tr("Daily, if I Lose:"), QStringLiteral("optRewardDaily"), give);
    optRewardWeekly = option(tr("Weekly, if I Lose:"), QStringLiteral("optRewardWeekly"), give);
    optRewardWeight = option(tr("When I Reach the Following Weight:"), QStringLiteral("optRewardWeight"), give);
    txtRewardDaily = named(new QLineEdit(give), QStringLiteral("txtRewardDaily"));
    txtRewardWeekly = named(new QLineEdit(give), QStringLiteral("txtRewardWeekly"));
    txtRewardWeight = named(new QLineEdit(give), QStringLiteral("txtRewardWeight"));
    lblRewardDaily = named(new QLabel(tr("lbs."), give), QStringLiteral("lblRewardDaily"));
    lblRewardWeekly = named(new QLabel(tr("lbs."), give), QStringLiteral("lblRewardWeekly"));
    lblRewardWeight = named(new QLabel(tr("lbs."), give), QStringLiteral("lblRewardWeight"));
    auto* giveLayout = new QGridLayout(give);
    giveLayout->addWidget(optRewardNone, 0, 0);
    // Each option is kept with its amount box and unit label, so the loop treats the three alike
    // and cannot pair a box with the wrong option.
    const QList<std::tuple<QRadioButton*, QLineEdit*, QLabel*>> rows{
        {optRewardDaily, txtRewardDaily, lblRewardDaily},
        {optRewardWeekly, txtRewardWeekly, lblRewardWeekly},
        {optRewardWeight, txtRewardWeight, lblRewardWeight}};
    // Row 0 is taken by Never, so the amounts fill rows 1 to 3. The message, sound and button rows
    // below use the fixed numbers 4, 5 and 6, which must move if another amount is added.
    int row = 1;
    for (const auto& [opt, box, label] : rows) {
        giveLayout->addWidget(opt, row, 0);
        giveLayout->addWidget(box, row, 1);
        giveLayout->addWidget(label, row, 2);
        box->setMaximumWidth(90);
        box->setAccessibleName(opt->text()); // read as its option, not as the frame's title
        core::installInputRules(box, core::InputRule::SelectAll | core::InputRule::KeypadDecimal);
        // Sends the box's events through frmSetup::eventFilter(). Qt asks the filter installed
        // last first, so the window sees an event before any filter set on the box earlier.
        box->installEventFilter(this);
        ++row;
    }
    txtRewardMessage = named(new QLineEdit(give), QStringLiteral("txtRewardMessage"));
    txtRewardSound = named(new QLineEdit(give), QStringLiteral("txtRewardSound"));
    // The message and the sound are free text, so they get neither the decimal key rule of the
    // amount boxes nor the window's event filter.
    core::installInputRules(txtRewardMessage, core::InputRule::SelectAll);
    core::installInputRules(txtRewardSound, core::InputRule::SelectAll);
    cmdBrowse = button(tr("&Browse"), QStringLiteral("cmdBrowse"),
                       tr("Click here to browse your hard-drive for another sound"), give);
    cmdTest = button(tr("&Test"), QStringLiteral("cmdTest"),
                     tr("Click here to test the Reward's message and selected sound"), give);
    giveLayout->addWidget(new QLabel(tr("Display Message:"), give), 4, 0);
    giveLayout->addWidget(txtRewardMessage, 4, 1, 1, 3);
    giveLayout->addWidget(new QLabel(tr("Play Sound:"), give), 5, 0);
    giveLayout->addWidget(txtRewardSound, 5, 1, 1, 3);
    auto* soundButtons = new QHBoxLayout;
    soundButtons->addStretch();
    soundButtons->addWidget(cmdBrowse);
    soundButtons->addWidget(cmdTest);
    giveLayout->addLayout(soundButtons, 6, 0, 1, 4);
    // Nothing sits in column 3 alone; the message and sound boxes reach across it. Giving it the
    // spare width makes those two long while each unit label stays close to its narrow amount box.
    giveLayout->setColumnStretch(3, 1);

    pnlRewardNote = named(note({}, page), QStringLiteral("pnlRewardNote"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pnlRewardSettings);
    layout->addWidget(give);
    layout->addWidget(pnlRewardNote);
    layout->addStretch();

    // clicked comes from the user's action and not from setChecked(), so code that sets an option
    // while loading does not run these slots. Never has no slot because it has no amount to go
    // with it.
    connect(optRewardDaily, &QRadioButton::clicked, this, &frmSetup::optRewardDaily_Click);
    connect(optRewardWeekly, &QRadioButton::clicked, this, &frmSetup::optRewardWeekly_Click);
    connect(optRewardWeight, &QRadioButton::clicked, this, &frmSetup::optRewardWeight_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmSetup::cmdBrowse_Click);
    connect(cmdTest, &QPushButton::clicked, this, &frmSetup::cmdTest_Click);
    return page;
}

// Builds the journal check boxes and the list for the first tab, then two groups of three options
// that ask the same question about meals and about exercises.
QWidget* frmSetup::createJournalPage()
{
    auto* page = new QWidget;
    auto* journal = new QGroupBox(tr("Journal Options: "), page);
    chkConfirmDeletes = check(tr(" Prompt Me Before Deleting Journal Entries"), QStringLiteral("chkConfirmDeletes"),
                              journal);
    chkSmartDates = check(tr(" Use the \"Smart Date\" Feature"), QStringLiteral("chkSmartDates"), journal);
    chkBodyFat = check(tr(" Automatically Calculate My Body Fat Percentage"), QStringLiteral("chkBodyFat"), journal);
    chkNetCaloriesBMR = check(tr(" Factor My BMR into the Net Calories Calculation"),
                              QStringLiteral("chkNetCaloriesBMR"), journal);
    cboDefaultDiaryTab = list(QStringLiteral("cboDefaultDiaryTab"), journal);
    auto* journalLayout = new QGridLayout(journal);
    journalLayout->addWidget(chkConfirmDeletes, 0, 0, 1, 2);
    journalLayout->addWidget(chkSmartDates, 1, 0, 1, 2);
    journalLayout->addWidget(chkBodyFat, 2, 0, 1, 2);
    journalLayout->addWidget(chkNetCaloriesBMR, 3, 0, 1, 2);
    journalLayout->addWidget(new QLabel(tr("Show This Tab First:"), journal), 4, 0);
    journalLayout->addWidget(cboDefaultDiaryTab, 4, 1);
    journalLayout->setColumnStretch(1, 1);

    // Two group boxes, and so two parents for the options: a choice about meals leaves the one
    // about exercises alone.
    auto* meals = new QGroupBox(tr("When Changing Serving Size: "), page);
    auto* exercises = new QGroupBox(tr("When Changing Exercise Minutes: "), page);
    // The order of the texts fixes what each index of the option arrays means: 0 is never, 1
    // always, 2 ask. The exercise texts keep the same order, and changing it would change the
    // meaning of an index.
    static const char* const mealTexts[] = {"Never Recalculate Nutrient Intake", "Always Recalculate Nutrient Intake",
                                            "Ask Me What to do"};
    static const char* const exerciseTexts[] = {"Never Recalculate Calories Burned",
                                                "Always Recalculate Calories Burned", "Ask Me What to do"};
    auto* mealsLayout = new QVBoxLayout(meals);
    auto* exercisesLayout = new QVBoxLayout(exercises);
    // One group made whole before the other: the Tab order is the order made, and Tab stops at a
    // group's chosen option, so options made in turn would put the groups' order at the choices' mercy.
    for (int i = 0; i < 3; ++i) {
        optConfirmMealUpdates[std::size_t(i)] =
            option(tr(mealTexts[i]), QStringLiteral("optConfirmMealUpdates%1").arg(i), meals);
        mealsLayout->addWidget(optConfirmMealUpdates[std::size_t(i)]);
    }
    for (int i = 0; i < 3; ++i) {
        optConfirmExerciseUpdates[std::size_t(i)] =
            option(tr(exerciseTexts[i]), QStringLiteral("optConfirmExerciseUpdates%1").arg(i), exercises);
        exercisesLayout->addWidget(optConfirmExerciseUpdates[std::size_t(i)]);
    }

    auto* layout = new QGridLayout(page);
    layout->addWidget(journal, 0, 0, 1, 2);
    layout->addWidget(meals, 1, 0);
    layout->addWidget(exercises, 1, 1);
    // Row 2 is empty. It takes the spare height, so the groups stay together at the top of the
    // page.
    layout->setRowStretch(2, 1);
    return page;
}

// Builds the splash screen option and the two window reset buttons, each with its explanation
// beside it.
QWidget* frmSetup::createOtherPage()
{
    auto* page = new QWidget;
    auto* other = new QGroupBox(tr("Other Options: "), page);
    chkShowSplash = check(tr(" Display the Splash Screen When Starting the Program"), QStringLiteral("chkShowSplash"),
                          other);
    auto* otherLayout = new QVBoxLayout(other);
    otherLayout->addWidget(chkShowSplash);

    auto* sizing = new QGroupBox(tr("Window Sizing:"), page);
    cmdResetMain = button(tr("Reset Main"), QStringLiteral("cmdResetMain"), tr("Click here to reset the program window"),
                          sizing);
    cmdResetQJ = button(tr("Reset Q.J."), QStringLiteral("cmdResetQJ"), tr("Click here to reset the program window"),
                        sizing);
    auto* sizingLayout = new QGridLayout(sizing);
    sizingLayout->addWidget(cmdResetMain, 0, 0);
    sizingLayout->addWidget(
        note(tr("Click <Reset Main> to restore the program window to its default size and position."), sizing), 0, 1);
    sizingLayout->addWidget(cmdResetQJ, 1, 0);
    sizingLayout->addWidget(
        note(tr("Click <Reset Q.J.> to restore the Quick Journal window to its default size and position."), sizing), 1,
        1);
    // The explanations get the spare width and wrap less, while both buttons keep their size.
    sizingLayout->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(other);
    layout->addWidget(sizing);
    layout->addStretch();
    connect(cmdResetMain, &QPushButton::clicked, this, &frmSetup::cmdResetMain_Click);
    connect(cmdResetQJ, &QPushButton::clicked, this, &frmSetup::cmdResetQJ_Click);
    return page;
}

// The lists are fixed but for the nutrients and the programme's journal page.
void frmSetup::fillLists()
{
    // The only list filled with a third column, which shows each entry's extra text as its unit.
    fill(cboUomID, uomEntries(), true);
    // The entries are taken from the nutrient model at the time of this call. A nutrient added
    // later appears only after the list is filled again.
    fill(cboNutrientID, nutrientEntries(journal::nutrientModel()));
    fill(cboDefaultDiaryTab, diaryTabEntries(core::mainState().Lumara));
    // Starts at 1 because index 0 of the array is null and fill() uses its pointer without a
    // check. All four charts offer the same widths.
    for (int chart = 1; chart <= 4; ++chart)
        fill(cboLineWidth[std::size_t(chart)], lineWidthEntries());
}

} // namespace profiles
