/*
 * Shows one record form at a time in a shared dialog and turns what was typed into the record
 * buffer. showFrame must run before the dialog is shown: it builds the form on demand and stores
 * its number in txtFrame, which later steps read back through frame(). The first show event then
 * fills in starting values, and an event filter recalculates dependent boxes as the user leaves
 * one. OK validates, fills AddRecValues in the shared entry state, saves, and only then clears
 * AddRecCancelled, so callers judge the outcome by that flag.
 */
#include "entry/frmAddRec.h"

#include "core/DataAccess.h"
#include "core/DesktopHelpers.h"
#include "core/HealthCalcs.h"
#include "core/InputRules.h"
#include "core/InputRulesFilter.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/SaveError.h"
#include "core/TextHelpers.h"
#include "core/WindowHelpers.h"
#include "entry/AddRecFrames.h"
#include "entry/AddRecValidation.h"
#include "entry/EntryControls.h"
#include "entry/AddRecSave.h"
#include "entry/EntryState.h"
#include "entry/FoodCalcs.h"
#include "journal/NutrientModel.h"
#include "platform/Modal.h"
#include "platform/OutsidePrograms.h"
#include "profiles/PasswordEchoStyle.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Twips.h"
#include "platform/ReaderNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace entry {
namespace {

// The design's client width, and what the borders and the title bar add to the window's size.
constexpr double DesignClientWidth = 6765;
constexpr double BorderWidth = 90;
constexpr double CaptionHeight = 360;
constexpr double ButtonWidth = 1095;
constexpr double ButtonHeight = 375;
constexpr double OkLeft = 2160;
constexpr double CancelLeft = 3480;
// The wide frames' window is as wide as the frame, its two buttons centred.
constexpr double WideOkFromCentre = 1275;
// Equals CancelLeft minus OkLeft (3480 - 2160), so showFrame can place Cancel from OK's position
// for narrow and wide frames alike.
constexpr double CancelFromOk = 1320;
// Used twice in the height: between the frame and the buttons, and again below the buttons.
constexpr double ButtonGap = 240;
constexpr int HelpBrowserError = 14;

const QString Quote = QStringLiteral("\"");
const QString TwoApostrophes = QStringLiteral("''");

using core::InputRule;

// A stored description holds no double quote: each becomes two apostrophes, in the box itself.
QString unquoted(QLineEdit* box)
{
    // Writing the result back keeps the box and the buffer alike: 6" roll shows as 6'' roll, and a
    // second OK after a refused save finds nothing left to replace.
    box->setText(core::ReplaceText(box->text(), Quote, TwoApostrophes));
    return box->text();
}

} // namespace

// Creates just the frame holders, the hidden frame number and the two buttons. Until showFrame is
// called txtFrame is empty, frame() gives -1 and formHeight() is 0.
frmAddRec::frmAddRec(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddRec"));
    setWindowTitle(tr("Add"));
    // The frames are laid out in twips for an 8-point face, as the food label's 36 rows need.
    QFont face = font();
    face.setPointSizeF(8);
    setFont(face);
    buildAddRecFrameHolders(*this);
    txtFrame = new QLineEdit(this);
    txtFrame->setObjectName(QStringLiteral("txtFrame"));
    txtFrame->hide();
    cmdOK = new QPushButton(tr("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // As an auto-default button Cancel would become the default whenever it takes the focus, and
    // Enter pressed there would close the dialog instead of confirming.
    cmdCancel->setAutoDefault(false);
    // The top of 0 is provisional, as is the height of 4000 below; showFrame sets both once it
    // knows the frame's size.
    cmdOK->setGeometry(units::twipsToPx(OkLeft, 0, ButtonWidth, ButtonHeight));
    cmdCancel->setGeometry(units::twipsToPx(CancelLeft, 0, ButtonWidth, ButtonHeight));
    connect(cmdOK, &QPushButton::clicked, this, &frmAddRec::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddRec::cmdCancel_Click);

    m_formWidth = DesignClientWidth + BorderWidth;
    setFixedSize(units::twipsToPx(DesignClientWidth, 4000));
    core::CenterForm(this);
    // Set at the start because Escape and the title bar's close button do not pass through
    // cmdCancel_Click; they must still count as a cancel.
    entryState().AddRecCancelled = true;
    Activated = false;
}

// Only the frame shown is ever built: building all eight made up most of the dialog's opening.
void frmAddRec::ensureFrame(int frame)
{
    // A frame already built is left alone, so its signals are not connected twice and its event
    // filters and meal groups are not added again.
    if (frame < 0 || frame >= AddRecFrameCount || m_frameBuilt[frame])
        return;
    buildAddRecFrame(*this, frame);
    // The frame's member pointers are null until buildAddRecFrame has run, so wiring has to follow
    // it. Qt calls the filter installed last first, which is why the key rules come after the
    // wiring.
    wireFrame(frame);
    installKeyRules(frame);
    if (frame == FrameFood)
        loadMealGroups();
    if (frame == FrameProfile)
        profiles::PasswordEchoStyle::applyTo(txtAddRec5[5]);
    keepButtonsLastInTabOrder();
    m_frameBuilt[frame] = true;
}

// Connects the buttons and the boxes that trigger a recalculation when left. The target set shares
// the food frame's numbering but has no calculators and no recalculation, so it falls to the
// default, as does the exercise frame.
void frmAddRec::wireFrame(int frame)
{
    switch (frame) {
    case FrameFood:
        connect(cmdCalcCal, &QPushButton::clicked, this, &frmAddRec::cmdCalcCal_Click);
        connect(cmdCalcDV, &QPushButton::clicked, this, &frmAddRec::cmdCalcDV_Click);
        // Ours first: the input rules, installed after, clean a number box before it is read here.
        for (QLineEdit* box : txtAddRec0)
            box->installEventFilter(this);
        break;
    case FrameWebSite: connect(cmdTestLink, &QPushButton::clicked, this, &frmAddRec::cmdTestLink_Click); break;
    case FrameNote: connect(cmdAddRecDate3, &QPushButton::clicked, this, &frmAddRec::cmdAddRecDate3_Click); break;
    case FrameMeasurements:
        connect(cmdAddRecDate4, &QPushButton::clicked, this, &frmAddRec::cmdAddRecDate4_Click);
        // Box 1 is the waist, the one measurement whose change recalculates body fat in waistLeft.
        txtAddRec4[1]->installEventFilter(this);
        break;
    case FrameProfile: connect(cmdBirthDate, &QPushButton::clicked, this, &frmAddRec::cmdBirthDate_Click); break;
    case FrameRecipe: txtAddRec6[1]->installEventFilter(this); break;
    default: break;
    }
}

void frmAddRec::installKeyRules(int frame)
{
    const core::InputRules typing = core::TextBoxRules | InputRule::KeypadDecimal;
    auto rulesFor = [&typing](auto& boxes, core::InputRules rules) {
        for (QLineEdit* box : boxes)
            core::installInputRules(box, rules);
    };
    switch (frame) {
    case FrameFood:
    case FrameTargetSet: {
        // An empty target means none.
        auto& boxes = frame == FrameFood ? txtAddRec0 : txtAddRec7;
        // The same pair of values that firstActivation passes to activateFood: "0" for a food, an
        // empty text for a target set. Keep the two places in step.
        const QString empty = frame == FrameFood ? QStringLiteral("0") : QString();
        for (int n = 0; n <= 35; ++n)
            core::installInputRules(boxes[n], n == 0 ? typing : core::NumberBoxRules, empty);
        break;
    }
    case FrameExercise: rulesFor(txtAddRec1, typing); break;
    case FrameWebSite: rulesFor(txtAddRec2, typing); break;
    case FrameNote:
        // The note is a QPlainTextEdit, so rulesFor, which walks QLineEdit boxes, cannot handle it
        // and it gets its own set of rules.
        core::installInputRules(txtAddRec3[0], InputRule::KeypadDecimal | InputRule::EnterToTab);
        core::installInputRules(txtAddRecDate3, core::TextBoxRules);
        break;
    case FrameMeasurements:
        rulesFor(txtAddRec4, typing);
        core::installInputRules(txtAddRecDate4, core::TextBoxRules);
        break;
    case FrameProfile:
        rulesFor(txtAddRec5, typing);
        core::installInputRules(txtBirthDate, core::TextBoxRules);
        break;
    case FrameRecipe: rulesFor(txtAddRec6, core::TextBoxRules); break;
    default: break;
    }
}

// A frame built after OK and Cancel would come after them in the Tab order, and the dialog would
// open with the focus on OK instead of the frame's first box.
void frmAddRec::keepButtonsLastInTabOrder()
{
    // The focus chain is a ring, so the widget before the dialog itself is the last one in it. The
    // loop walks backwards past the buttons and anything that takes no focus to find the last real
    // box.
    QWidget* last = previousInFocusChain();
    while (last != this && (last->focusPolicy() == Qt::NoFocus || last == cmdOK || last == cmdCancel))
        last = last->previousInFocusChain();
    // Back at the dialog means that nothing but the buttons takes the focus, so there is no box to
    // put them behind.
    if (last == this)
        return;
    QWidget::setTabOrder(last, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdCancel);
}

void frmAddRec::loadMealGroups()
{
    const auto groups = core::MainDB().query(
        QStringLiteral("SELECT meal_groups.* FROM meal_groups ORDER BY meal_groups.MealGroupDescription"));
    // After a failed query the list stays empty, and fillBuffer then stores an invalid QVariant as
    // the meal group.
    if (!groups)
        return;
    // Columns are read by position from a SELECT of the whole table, so this depends on the id
    // being its first column and the description its second. The id travels as item data and is
    // what fillBuffer stores.
    const int id = 0;
    const int description = 1;
    for (const QVariantList& row : groups->rows)
        cboMealGroups->addItem(row.value(description).toString(), row.value(id));
}

// ---- the frame shown ----

void frmAddRec::showFrame(int frame, const QString& caption)
{
    if (frame < 0 || frame >= AddRecFrameCount)
        return;
    // Must precede the show below, since building the frame is what gives its controls their
    // pointers.
    ensureFrame(frame);
    setWindowTitle(caption);
    // This text is the one record of which frame is active; activation, fillBuffer and the fault
    // log all depend on it.
    txtFrame->setText(QString::number(frame));
    fraAddRec[frame]->show();

    const FrameSize size = addRecFrameSize(frame);
    // For example, a frame at top 100 with height 3000 puts the buttons at 3340. The form height
    // is then 3340 + 375 + 240 + 360 = 4315, and the client area 3955.
    const double buttonsTop = addRecFrameTop(frame) + size.height + ButtonGap;
    const bool wide = frame == FrameFood || frame == FrameTargetSet;
    m_formHeight = buttonsTop + ButtonHeight + ButtonGap + CaptionHeight;
    // A wide frame is the window's whole inside, the border around it.
    const double clientWidth = wide ? size.width : DesignClientWidth;
    m_formWidth = clientWidth + BorderWidth;
    // A wide frame of 12000 gets OK at 6000 - 1275 = 4725 and Cancel at 6045; narrow frames keep
    // 2160 and 3480.
    const double okLeft = wide ? size.width / 2 - WideOkFromCentre : OkLeft;
    cmdOK->setGeometry(units::twipsToPx(okLeft, buttonsTop, ButtonWidth, ButtonHeight));
    cmdCancel->setGeometry(units::twipsToPx(okLeft + CancelFromOk, buttonsTop, ButtonWidth, ButtonHeight));
    // setFixedSize takes the inside of the window, so the title bar's share, counted in
    // m_formHeight, is taken off again.
    setFixedSize(units::twipsToPx(clientWidth, m_formHeight - CaptionHeight));
    core::CenterForm(this);
}

// An empty or non-numeric text gives -1, which matches no case in the switches on the frame, so
// they do nothing.
int frmAddRec::frame() const
{
    bool ok = false;
    const int number = txtFrame->text().toInt(&ok);
    return ok ? number : -1;
}

// ---- load, first activation, unload ----

void frmAddRec::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event can come more than once while the dialog is open, for instance after
    // minimizing. Without the flag each would reset the boxes and lose what was typed.
    if (!Activated)
        firstActivation();
}

// Sets the starting values of the chosen frame. Apart from food and target set boxes in edit mode,
// a value put into one of these boxes before the dialog is shown is overwritten here. The note
// frame has no starting values.
void frmAddRec::firstActivation()
{
    switch (frame()) {
    case FrameFood:
        activateFood(txtAddRec0, lblAddRec0, pnlAddRec0, QStringLiteral("0"));
        break;
    case FrameTargetSet:
        activateFood(txtAddRec7, lblAddRec7, pnlAddRec7, QString());
        break;
    case FrameExercise:
        txtAddRec1[3]->setText(QStringLiteral("0"));
        break;
    case FrameWebSite: activateWebSite(); break;
    case FrameMeasurements: activateMeasurements(); break;
    case FrameProfile: activateProfile(); break;
    case FrameRecipe:
        txtAddRec6[0]->clear();
        txtAddRec6[1]->setText(QStringLiteral("1"));
        break;
    default: break;
    }
    Activated = true;
}

// The custom nutrients among the ten displayed ones get their rows; a new entry starts at the
// first value (an existing food shown for editing keeps its values).
void frmAddRec::activateFood(std::array<QLineEdit*, 36>& boxes, std::array<QLabel*, 36>& labels,
                             std::array<QFrame*, 36>& panels, const QString& firstValue)
{
    const auto& selected = journal::nutrientModel().SelectedNutrients;
    for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot) {
        const int n = selected[slot].NutrientID;
        // The nutrient number is also the index into the three arrays, so this test picks the
        // custom nutrients and keeps the index within their 36 entries.
        if (n < 28 || n > 32)
            continue;
        labels[n]->setText(selected[slot].NutDescription + QStringLiteral(":"));
        labels[n]->show();
        boxes[n]->show();
        panels[n]->show();
    }
    // The return comes after the rows are shown, because an entry being edited needs its custom
    // nutrient rows too.
    if (entryState().AddRecEditMode)
        return;
    // Starts at 1 so that the description in box 0 is left as it is.
    for (int n = 1; n <= 35; ++n)
        boxes[n]->setText(firstValue);
}

void frmAddRec::activateWebSite()
{
    txtAddRec2[1]->setText(QStringLiteral("http://"));
    // Proposes the next sort order. Links ranked 99 are left out so they do not push it up: ranks
    // 1, 2 and 99 give 3, not 100.
    txtAddRec2[2]->setText(core::LookupValue(QStringLiteral("Max(Rank)+1 AS NextRank"), QStringLiteral("links"),
                                             QStringLiteral("links.Rank <> 99"), QStringLiteral("NextRank")));
}

void frmAddRec::activateMeasurements()
{
    for (QLineEdit* box : txtAddRec4)
        box->setText(QStringLiteral("0"));
    const QString unit = core::options().UomID == core::UomPounds ? QStringLiteral("in.") : QStringLiteral("cm.");
    // Covers the seven lengths; the eighth box, body fat, is a percentage and takes no length
    // unit.
    for (int i = 0; i <= 6; ++i)
        lblUom[i]->setText(unit);
    // Only the starting state comes from the option; waistLeft goes by the check box, so the user
    // can switch the calculation for this entry.
    chkBodyFat->setChecked(core::options().BodyFat);
}

void frmAddRec::activateProfile()
{
    lblAddRec5[1]->setText(core::options().UomDisplay);
    const bool pounds = core::options().UomID == core::UomPounds;
    lblAddRec5[2]->setText(pounds ? tr("Feet") : tr("Meters"));
    lblAddRec5[3]->setText(pounds ? tr("Inches") : tr("Centimeters"));
    // The caption left of the second box is the first one's unit: each is read as the height's part.
    platform::setReaderName(txtAddRec5[2], tr("Height, %1").arg(lblAddRec5[2]->text()));
    platform::setReaderName(txtAddRec5[3], tr("Height, %1").arg(lblAddRec5[3]->text()));
    // Both defaults describe nearly the same height: 5 feet 6 inches is about 167.6 cm, against 1
    // metre 67.
    txtAddRec5[2]->setText(pounds ? QStringLiteral("5") : QStringLiteral("1"));
    txtAddRec5[3]->setText(pounds ? QStringLiteral("6") : QStringLiteral("67"));
    const bool loginMode = core::mainState().CrewLoginMode;
    // Box 4 is the login id, open for typing in login mode only. The password in box 5 stays
    // enabled in both modes, and the notes beside them change to match.
    txtAddRec5[4]->setEnabled(loginMode);
    lblAddRec5[8]->setText(loginMode ? tr("(Required)") : tr("(Only used in Login Mode)"));
    lblAddRec5[9]->setText(loginMode ? tr("(Optional, but recommended)")
                                     : tr("(Optional.  Used in both Login and Admin Modes)"));
    lblAddRec5[8]->setEnabled(loginMode);
    lblAddRec5[5]->setEnabled(loginMode);
}

void frmAddRec::done(int result)
{
    // Accepting, rejecting and closing the window all pass through done, so the next showing runs
    // the first activation again.
    Activated = false;
    QDialog::done(result);
}

// ---- OK and Cancel ----

bool frmAddRec::AddRecValidate()
{
    // The verdict has three outcomes: a fault is logged and the save goes on, no refusal lets it
    // through, and a refusal names the box, the text and whether a range was broken.
    const AddRecVerdict verdict = validateAddRecFrame(*this);
    if (!verdict.fault.isEmpty()) {
        core::LogError(QStringLiteral("frmAddRec"), QStringLiteral("AddRecValidate"),
                       QStringLiteral("Type of Record was: %1.  Error Description: %2")
                           .arg(txtFrame->text(), verdict.fault));
        return true;
    }
    if (!verdict.refusal)
        return true;
    QWidget* box = verdict.refusal->box;
    // Focus is set before the message so that it is on the offending box when the message closes;
    // its text is selected afterwards, ready to be typed over.
    box->setFocus(Qt::OtherFocusReason);
    if (verdict.refusal->outOfRange)
        core::ShowInvalidEntry(verdict.refusal->text);
    else
        platform::Modal::messageBox(verdict.refusal->text, platform::Buttons::Ok, platform::Icon::Critical,
                                    verdict.refusal->title);
    core::selectAllIn(box);
    return false;
}

void frmAddRec::cmdOK_Click()
{
    // The order matters: the buffer is filled only from boxes that passed, the save works from the
    // buffer, and the cancelled flag is cleared before accept so that it is right when the caller
    // regains control.
    if (!AddRecValidate())
        return;
    fillBuffer();
    // A refused write keeps the dialog open with what was typed.
    if (!saveAddRecBuffer())
        return;
    entryState().AddRecCancelled = false;
    accept();
}

// Copies the visible frame into the positions its record kind expects. Numbers go in as the text
// typed; nothing is converted here. Positions a frame does not use keep their earlier content.
void frmAddRec::fillBuffer()
{
    AddRecBuffer& v = entryState().AddRecValues;
    switch (frame()) {
    case FrameFood:
        // A stored food's description is kept as typed; only new rows get the quote rule.
        v[0] = entryState().AddRecEditMode ? txtAddRec0[0]->text() : unquoted(txtAddRec0[0]);
        // The meal group takes position 1, so each nutrient sits one place after its box number:
        // box 1 goes to v[2] and box 35 to v[36].
        v[1] = cboMealGroups->currentData();
        for (int e = 2; e <= 36; ++e)
            v[e] = txtAddRec0[e - 1]->text();
        break;
    case FrameTargetSet:
        v[0] = unquoted(txtAddRec7[0]);
        // Nutrients keep the food layout, box n at v[n + 1], although a target set has no meal
        // group and leaves v[1] unwritten.
        for (int e = 2; e <= 36; ++e)
            v[e] = txtAddRec7[e - 1]->text();
        break;
    case FrameExercise:
        v[0] = unquoted(txtAddRec1[0]);
        for (int e = 1; e <= 6; ++e)
            v[e] = txtAddRec1[e]->text();
        break;
    case FrameWebSite:
        for (int e = 0; e <= 2; ++e)
            v[e] = txtAddRec2[e]->text();
        break;
    case FrameNote:
        v[0] = txtAddRecDate3->text();
        v[1] = txtAddRec3[0]->toPlainText();
        break;
    case FrameMeasurements:
        // The date takes position 0 and shifts the boxes by one: the waist in box 1 goes to v[2],
        // body fat in box 7 to v[8].
        v[0] = txtAddRecDate4->text();
        for (int e = 1; e <= 8; ++e)
            v[e] = txtAddRec4[e - 1]->text();
        break;
    case FrameProfile:
        for (int e = 0; e <= 5; ++e)
            v[e] = txtAddRec5[e]->text();
        v[6] = txtBirthDate->text();
        // Gender is stored as a code: 1 when the male button is checked, 2 otherwise.
        v[7] = optGenderMale->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
        break;
    case FrameRecipe:
        v[0] = txtAddRec6[0]->text();
        v[1] = txtAddRec6[1]->text();
        break;
    default: break;
    }
}

void frmAddRec::cmdCancel_Click()
{
    entryState().AddRecCancelled = true;
    reject();
}

// ---- Test Link ----

void frmAddRec::cmdTestLink_Click()
{
    // Tries the address as it stands in the box, without running the frame's validation first.
    const platform::LaunchResult result = platform::OutsidePrograms::openWebAddress(txtAddRec2[1]->text());
    if (result.ok())
        return;
    platform::MessageBoxRequest box;
    box.title = tr("Error Opening Web Browser");
    box.icon = platform::Icon::Critical;
    box.buttons = platform::Buttons::Ok;
    box.onHelp = [this] { core::ShowHelp(this, false, HelpBrowserError); };
    // An address the program will not open says why; a browser that failed gets the usual words.
    box.text = result.status == platform::LaunchResult::Status::Refused && !result.message.isEmpty()
        ? result.message
        : tr("There was a problem opening your default web browser.  Please click Help for more information.");
    platform::Modal::messageBox(box);
}

// ---- calculators and date buttons ----

void frmAddRec::cmdCalcCal_Click()
{
    // The estimate works on a copy of the texts, so answering Cancel leaves the boxes untouched.
    FoodBoxes boxes;
    for (int n = 0; n <= 35; ++n)
        boxes[n] = txtAddRec0[n]->text();
    bool overwrite = false;
    if (estimatorNeedsQuestion(boxes)) {
        const platform::Answer answer = platform::Modal::messageBox(
            tr("For Protein, Carbs, and Fat, at least one of the calorie or percentage fields already has a value.  "
               "Would you like to replace those values that you have already entered?"),
            platform::Buttons::YesNoCancel, platform::Icon::Question, tr("Overwrite Existing Values?"));
        if (answer == platform::Answer::Cancel)
            return;
        // No still runs the estimate, but with overwrite false, the same as when no question was
        // needed.
        overwrite = answer == platform::Answer::Yes;
    }
    estimateCalories(boxes, overwrite);
    // Only the calorie boxes are written back; the other texts were just input to the estimate.
    for (int box : CalorieBoxes)
        txtAddRec0[box]->setText(boxes[box]);
}

void frmAddRec::cmdCalcDV_Click() { core::pendingHooks().ShowDailyValues(this); }

void frmAddRec::cmdAddRecDate3_Click() { core::ShowCalendar(txtAddRecDate3); }

void frmAddRec::cmdAddRecDate4_Click() { core::ShowCalendar(txtAddRecDate4); }

void frmAddRec::cmdBirthDate_Click()
{
    core::ShowCalendar(txtBirthDate);
    // Unlike the other two date buttons, this one moves the focus to its date box.
    txtBirthDate->setFocus(Qt::OtherFocusReason);
}

// ---- what leaving a box does ----

int frmAddRec::foodBoxIndex(const QObject* watched) const
{
    // Before the food frame is built all entries are null and cannot equal a watched object, so
    // the result is -1 then.
    for (int n = 0; n <= 35; ++n)
        if (txtAddRec0[n] == watched)
            return n;
    return -1;
}

bool frmAddRec::eventFilter(QObject* watched, QEvent* event)
{
    const int box = foodBoxIndex(watched);
    if (event->type() == QEvent::FocusIn && box >= 0)
        FocusText = txtAddRec0[box]->text();
    // Other events, and a loss of focus that leavesInsideProgram does not accept, go straight on
    // without recalculating.
    if (event->type() != QEvent::FocusOut || !leavesInsideProgram(event))
        return QDialog::eventFilter(watched, event);
    // Box 0 is the description, which feeds no calculation. The final call passes the event on, so
    // the box still handles its own loss of focus.
    if (box >= 1)
        foodBoxLeft(box);
    else if (watched == txtAddRec4[1])
        waistLeft();
    else if (watched == txtAddRec6[1])
        recipeServingsLeft();
    return QDialog::eventFilter(watched, event);
}

// Net carbohydrate follows its parts whenever one is left; a changed gram amount renews its
// calories and share.
void frmAddRec::foodBoxLeft(int box)
{
    FoodBoxes boxes;
    for (int n = 0; n <= 35; ++n)
        boxes[n] = txtAddRec0[n]->text();
    // Box 10 is in both groups: leaving it always renews net carbohydrate, but renews the calories
    // only if its text changed.
    if (box == 10 || box == 11 || box == 34)
        recalcNetCarbs(boxes);
    // FocusText is the text from when the box was entered. Tabbing through a box that still says
    // 12 therefore keeps calories and shares typed by hand; changing it to 15 recalculates them.
    if ((box == 3 || box == 10 || box == 13) && boxes[box] != FocusText)
        recalcCalorieBreakdown(boxes, box);
    // Only boxes whose text differs are written, since setText would reset the cursor and undo
    // history of the others.
    for (int n = 1; n <= 35; ++n)
        if (txtAddRec0[n]->text() != boxes[n])
            txtAddRec0[n]->setText(boxes[n]);
}

void frmAddRec::waistLeft()
{
    // With the check box off, a body fat value typed by hand is kept.
    if (!chkBodyFat->isChecked())
        return;
    // A waist that cannot be read as a number counts as 0.
    const double waist = units::parseNumber(txtAddRec4[1]->text()).value_or(0);
    const QDate onDate = units::parseDate(txtAddRecDate4->text());
    const core::BodyFatResult fat = core::CalcBodyFat(waist, 0, 0, onDate);
    // The result is a fraction and the box shows a percentage: 0.215 is formatted as 21.5 percent.
    txtAddRec4[7]->setText(units::formatNumber(fat.fraction * 100, QStringLiteral("Fixed")));
}

void frmAddRec::recipeServingsLeft()
{
    const std::optional<double> servings = units::parseNumber(txtAddRec6[1]->text());
    // Text that is no number, an empty box included, and negative numbers become 1; 2.5 stays as
    // typed.
    if (!servings || *servings < 0)
        txtAddRec6[1]->setText(QStringLiteral("1"));
}

} // namespace entry
