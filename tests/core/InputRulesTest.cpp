/*
 * Checks the rules for typing into boxes: cleaning numbers, Enter moving on like Tab, selecting
 * the text on entry, and the keypad's decimal key typing a comma where the locale wants one. The
 * first tests call the plain functions; the later ones send keys and clicks to a shown window
 * whose boxes have the rules installed. The keypad rule takes two steps, a key down that sets a
 * mark in mainState and a key press that uses it up. Since that state and the locale are shared by
 * the whole program, the fixtures reset what their tests change. Several tests turn on whether
 * queued events have run yet, so where settle is called matters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "core/DesktopHelpers.h"
#include "core/InputRules.h"
#include "core/InputRulesFilter.h"
#include "core/MainState.h"
#include "units/NumberText.h"

using namespace core;

namespace {

// One entry as typed and the text that must be left when the default is "0".
struct CleanCase {
    const char* typed;
    const char* kept;
};

} // namespace

TEST(CleanNumericText, KeepsNumbersAndCutsTheRest)
{
    // The text is kept up to the first character that does not fit: "12 34" stops at the inner
    // blank and gives "12", while the outer blanks of " 12 " stay. When nothing usable comes
    // first, as in "a12", the default is given. A minus sign in front also gives the default, yet
    // "1.2.3" passes, so a kept text need not be one valid number.
    const CleanCase cases[] = {
        {"", "0"},        {"7", "7"},         {"3.5x", "3.5"},  {"12 34", "12"},   {"a12", "0"},
        {"-5", "0"},      {"-0.5", "0"},      {" 12 ", " 12 "}, {"1,234.5", "1,234.5"},
        {"+3", "+3"},     {"1.2.3", "1.2.3"}, {"9kg", "9"},     {".5", ".5"},      {"0", "0"},
        {"abc", "0"},     {"5-", "5"},        {"x", "0"},
    };
    for (const CleanCase& c : cases)
        EXPECT_EQ(cleanNumericText(QString::fromLatin1(c.typed), QStringLiteral("0")), QString::fromLatin1(c.kept))
            << '"' << c.typed << '"';
    EXPECT_EQ(cleanNumericText(QStringLiteral("abc"), QStringLiteral("100")), "100") << "the caller's default";
}

TEST(KeyCodes, TheOriginalsCodesForTheNamedKeys)
{
    struct KeyCase {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    // The modifier decides as much as the key: 5 gives 53 on the main row and 101 on the keypad.
    // The keypad's point and comma share one code, as that key sends either, depending on the
    // keyboard layout. The main keyboard's point has no code here and gives 0.
    const KeyCase cases[] = {
        {Qt::Key_Period, Qt::KeypadModifier, KeyCodeDecimal},
        {Qt::Key_Comma, Qt::KeypadModifier, KeyCodeDecimal},
        {Qt::Key_Period, Qt::NoModifier, 0},
        {Qt::Key_Return, Qt::NoModifier, KeyCodeEnter},
        {Qt::Key_Enter, Qt::KeypadModifier, KeyCodeEnter},
        {Qt::Key_Tab, Qt::NoModifier, KeyCodeTab},
        {Qt::Key_PageUp, Qt::NoModifier, 33},
        {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_A, Qt::NoModifier, 65},
        {Qt::Key_5, Qt::NoModifier, 53},
        {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_F1, Qt::NoModifier, 112},
    };
    for (const KeyCase& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(keyCodeOf(event), c.code) << "key " << c.key;
    }
    // Return gives its character even though this event carries no text; the letter's comes from
    // the event's text, and Shift, which types nothing, gives 0.
    EXPECT_EQ(keyAsciiOf(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier)), KeyAsciiEnter);
    EXPECT_EQ(keyAsciiOf(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"))), 'a');
    EXPECT_EQ(keyAsciiOf(QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier)), 0);
}

namespace {

// The keypad pair as a handler calls it, on the state the start-up set.
class KeypadDecimalPair : public ::testing::Test {
protected:
    // The tests set DecimalComma in the shared state, which would otherwise reach the tests that
    // run later.
    void TearDown() override { resetMainState(); }

    // KeyDown then KeyPress of one key; the character it types.
    static int press(int keyCode, int keyAscii)
    {
        KeypadDecimalKeyDown(keyCode);
        // Changes its argument in place, so what is returned below is the character after the rule
        // has been applied.
        KeypadDecimalKeyPress(keyAscii);
        return keyAscii;
    }
};

} // namespace

TEST_F(KeypadDecimalPair, TypesACommaOnlyForTheKeypadKeyOnACommaLocale)
{
    mainState().DecimalComma = true;
    EXPECT_EQ(press(KeyCodeDecimal, '.'), KeyAsciiComma);
    EXPECT_FALSE(mainState().KeypadDecimal) << "the key press consumes it";
    // The character is the same '.', only the key code differs: the choice rests on the key down
    // before it and not on the character.
    EXPECT_EQ(press(190, '.'), '.') << "the main keyboard's full stop";
    EXPECT_EQ(press('A', 'a'), 'a');

    mainState().DecimalComma = false;
    EXPECT_EQ(press(KeyCodeDecimal, '.'), '.');
    EXPECT_FALSE(mainState().KeypadDecimal);
}

TEST_F(KeypadDecimalPair, EveryKeyDownClearsTheMark)
{
    mainState().DecimalComma = true;
    KeypadDecimalKeyDown(KeyCodeDecimal);
    EXPECT_TRUE(mainState().KeypadDecimal);
    // No key press came in between, so the mark is still set here. If this key down left it, the
    // next press would be taken for the keypad's.
    KeypadDecimalKeyDown('A');
    EXPECT_FALSE(mainState().KeypadDecimal);
}

namespace {

// A window of real controls: two number boxes, a notes box, a combo box and a grid.
class InputRulesWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        txtWeight = add(new QLineEdit(&window), "txtWeight");
        txtWaist = add(new QLineEdit(&window), "txtWaist");
        txtNotes = add(new QTextEdit(&window), "txtNotes");
        cboFood = add(new QComboBox(&window), "cboFood");
        // Only an editable combo box has an inner line edit, which one of the tests asks for its
        // line mode.
        cboFood->setEditable(true);
        grdMeals = add(new QTableWidget(2, 2, &window), "grdMeals");
        // The two number boxes get the number rules, the notes and the combo box the text rules,
        // and the grid none.
        installInputRules(txtWeight, NumberBoxRules);
        installInputRules(txtWaist, NumberBoxRules);
        installInputRules(txtNotes, TextBoxRules);
        installInputRules(cboFood, TextBoxRules);
        window.show();
        window.activateWindow();
        // A control has the focus only while its window is active, so without this wait the focus
        // checks below would fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        focus(txtWeight);
    }
    void TearDown() override
    {
        resetMainState();
        // One test switches to German; this puts the decimal point back for those after it.
        units::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The controls are created in the order they are added, and Qt's tab order follows creation:
    // weight, waist, notes, food, meals. The tests of Enter and Tab count on that order.
    template <class Control>
    Control* add(Control* control, const char* name)
    {
        control->setObjectName(QString::fromLatin1(name));
        layout->addWidget(control);
        return control;
    }
    static void focus(QWidget* control, Qt::FocusReason reason = Qt::OtherFocusReason)
    {
        control->setFocus(reason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(control->hasFocus()) << control->objectName().toStdString();
    }
    // Lets queued work (a click's select-all) run, as an idle program does.
    static void settle() { QCoreApplication::processEvents(); }

    QWidget window;
    // Must stay below the window, since members are initialised in the order they are declared and
    // this one uses it.
    QVBoxLayout* layout = new QVBoxLayout(&window);
    QLineEdit* txtWeight = nullptr;
    QLineEdit* txtWaist = nullptr;
    QTextEdit* txtNotes = nullptr;
    QComboBox* cboFood = nullptr;
    QTableWidget* grdMeals = nullptr;
};

} // namespace

TEST_F(InputRulesWindow, EnterInABoxMovesToTheNextControlAndTypesNothing)
{
    // The box sends this signal when it handles Enter itself, so a count of 0 shows that the key
    // never got that far.
    QSignalSpy returns(txtWeight, &QLineEdit::returnPressed);
    QTest::keyClicks(txtWeight, QStringLiteral("180"));
    QTest::keyClick(txtWeight, Qt::Key_Return);
    settle();
    EXPECT_TRUE(txtWaist->hasFocus());
    EXPECT_EQ(txtWeight->text(), "180");
    EXPECT_EQ(returns.count(), 0) << "the key was swallowed";

    QTest::keyClick(txtWaist, Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    EXPECT_TRUE(txtNotes->hasFocus()) << "the keypad's Enter too";
}

// A busy program gets Enter and the keys typed after it in one batch, before anything it queued:
// they replace the next box's text, and the box left keeps what was typed into it.
TEST_F(InputRulesWindow, KeysTypedRightAfterEnterGoIntoTheNextBox)
{
    txtWaist->setText(QStringLiteral("36.5"));
    QTest::keyClicks(txtWeight, QStringLiteral("180"));
    QTest::keyClick(txtWeight, Qt::Key_Return);
    // No events are processed after Enter, and the box is looked up by focus: the move and the
    // selection must both be done by now. Without the selection "38" would be added to "36.5"
    // instead of replacing it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("38"));
    EXPECT_EQ(txtWeight->text(), "180");
    EXPECT_EQ(txtWaist->text(), "38");
}

TEST_F(InputRulesWindow, EnterInAMultiLineBoxIsALineBreak)
{
    focus(txtNotes);
    QTest::keyClicks(txtNotes, QStringLiteral("one"));
    QTest::keyClick(txtNotes, Qt::Key_Return);
    QTest::keyClicks(txtNotes, QStringLiteral("two"));
    settle();
    EXPECT_TRUE(txtNotes->hasFocus());
    EXPECT_EQ(txtNotes->toPlainText(), "one\ntwo");
}

TEST_F(InputRulesWindow, EnterInAComboBoxIsLeftAlone)
{
    focus(cboFood);
    QTest::keyClicks(cboFood, QStringLiteral("Apple"));
    QTest::keyClick(cboFood, Qt::Key_Return);
    settle();
    EXPECT_TRUE(cboFood->hasFocus());
    // Keys may arrive at the combo box or at the line edit inside it, so both have to count as no
    // text box.
    EXPECT_EQ(lineModeOf(cboFood), LineMode::NotText);
    EXPECT_EQ(lineModeOf(cboFood->lineEdit()), LineMode::NotText);
}

TEST_F(InputRulesWindow, EnterToTabLeavesGridsToThemselves)
{
    grdMeals->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Apple")));
    focus(grdMeals);
    // Opens a line edit inside the grid, which takes the focus. It looks like any other box, so
    // the rules must tell it apart by where it sits.
    grdMeals->editItem(grdMeals->item(0, 0));
    settle();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, grdMeals);
    EXPECT_EQ(lineModeOf(editor), LineMode::NotText) << "the cell's editor belongs to the grid";
    int keyAscii = KeyAsciiEnter;
    EnterToTab(keyAscii);
    // Left as it was, which tells the caller that the key has not been used and still belongs to
    // the grid.
    EXPECT_EQ(keyAscii, KeyAsciiEnter);
}

TEST_F(InputRulesWindow, EnterToTabOnTheFocusedControl)
{
    int keyAscii = KeyAsciiEnter;
    EnterToTab(keyAscii);
    // Zero means that the key has been used up and no character is left to type.
    EXPECT_EQ(keyAscii, 0);
    EXPECT_TRUE(txtWaist->hasFocus()) << "the focus moves on before the handler returns";

    keyAscii = 'a';
    EnterToTab(keyAscii);
    EXPECT_EQ(keyAscii, 'a');
}

TEST_F(InputRulesWindow, FocusSelectsTheWholeText)
{
    txtWaist->setText(QStringLiteral("36.5"));
    // Puts the cursor inside the text with nothing selected, so the selection found below can only
    // come from the box getting the focus.
    txtWaist->setCursorPosition(1);
    focus(txtWaist, Qt::TabFocusReason);
    EXPECT_EQ(txtWaist->selectedText(), "36.5");
    QTest::keyClicks(txtWaist, QStringLiteral("38"));
    EXPECT_EQ(txtWaist->text(), "38") << "typing replaces the entry";
}

TEST_F(InputRulesWindow, AClickIntoABoxSelectsTheWholeText)
{
    txtWaist->setText(QStringLiteral("36.5"));
    QTest::mouseClick(txtWaist, Qt::LeftButton, {}, QPoint(5, txtWaist->height() / 2));
    // The click itself places the cursor and would clear a selection made too early; the queued
    // work has to run before the result is looked at.
    settle();
    ASSERT_TRUE(txtWaist->hasFocus());
    EXPECT_EQ(txtWaist->selectedText(), "36.5");
}

// A busy program gets a click and the keys typed right after it in one batch, before anything it
// queued for later: what is typed then replaces the entry, as it does after a pause, and stays.
TEST_F(InputRulesWindow, KeysTypedRightAfterAClickReplaceTheEntry)
{
    struct Case {
        const char* name;
        bool releaseFirst; // the button let go before the keys come
    };
    for (const Case c : {Case{"click, then keys", true}, Case{"keys while the button is down", false}}) {
        SCOPED_TRACE(c.name);
        // Each round starts in another box, so that the press is again a click into a box without
        // the focus.
        focus(txtWeight);
        txtWaist->setText(QStringLiteral("36.5"));
        // Near the right edge, behind the text: keys typed without a selection would give
        // "36.538".
        const QPoint at(txtWaist->width() - 5, txtWaist->height() / 2);
        QTest::mousePress(txtWaist, Qt::LeftButton, {}, at);
        if (c.releaseFirst)
            QTest::mouseRelease(txtWaist, Qt::LeftButton, {}, at);
        QTest::keyClicks(txtWaist, QStringLiteral("38"));
        if (!c.releaseFirst)
            QTest::mouseRelease(txtWaist, Qt::LeftButton, {}, at);
        settle();
        // Catches a selection that comes too late. If it ran in settle it would mark "38", and
        // these keys would leave just ".5".
        QTest::keyClicks(txtWaist, QStringLiteral(".5"));
        EXPECT_EQ(txtWaist->text(), "38.5");
    }
}

TEST_F(InputRulesWindow, SelectAllTextOnTheFocusedControl)
{
    txtWeight->setText(QStringLiteral("180"));
    // Clears what is selected, so that the selection checked below is the work of SelectAllText
    // alone.
    txtWeight->deselect();
    SelectAllText();
    EXPECT_EQ(txtWeight->selectedText(), "180");

    focus(grdMeals);
    SelectAllText(); // no text to select: passed over
    EXPECT_TRUE(grdMeals->hasFocus());
}

TEST_F(InputRulesWindow, KeypadDecimalTypesACommaOnACommaLocale)
{
    units::setLocale(QLocale(QLocale::German, QLocale::Germany));
    // Worked out from the locale set just before, so the two lines cannot change places.
    mainState().DecimalComma = GetLocaleText(LocaleMonetaryDecimalSeparator) == QLatin1String(",");
    ASSERT_TRUE(mainState().DecimalComma);

    QTest::keyClick(txtWeight, Qt::Key_8);
    QTest::keyClick(txtWeight, Qt::Key_0);
    // The key event says point, and the box receives a comma because the flag is set and the key
    // is on the keypad: "80" becomes "80,".
    QTest::keyClick(txtWeight, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(txtWeight, Qt::Key_5);
    EXPECT_EQ(txtWeight->text(), "80,5");

    QTest::keyClick(txtWeight, Qt::Key_Period);
    EXPECT_EQ(txtWeight->text(), "80,5.") << "the main keyboard's full stop is untouched";
}

TEST_F(InputRulesWindow, KeypadDecimalIsUntouchedOnAPointLocale)
{
    mainState().DecimalComma = GetLocaleText(LocaleMonetaryDecimalSeparator) == QLatin1String(",");
    ASSERT_FALSE(mainState().DecimalComma);
    QTest::keyClick(txtWeight, Qt::Key_8);
    QTest::keyClick(txtWeight, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(txtWeight, Qt::Key_5);
    EXPECT_EQ(txtWeight->text(), "8.5");
}

TEST_F(InputRulesWindow, KeypadDecimalOnlyInBoxesThatWireIt)
{
    // The flag is on, so only the rules given to the notes box can be what keeps the point.
    mainState().DecimalComma = true;
    focus(txtNotes);
    QTest::keyClick(txtNotes, Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(txtNotes->toPlainText(), ".");
}

TEST_F(InputRulesWindow, LeavingANumberBoxCleansItsEntry)
{
    // Tab takes the focus away, and that is when the entry is cleaned: "3.5x" is cut to "3.5".
    QTest::keyClicks(txtWeight, QStringLiteral("3.5x"));
    QTest::keyClick(txtWeight, Qt::Key_Tab);
    EXPECT_TRUE(txtWaist->hasFocus());
    EXPECT_EQ(txtWeight->text(), "3.5");

    // Enter moves the focus too, so it leads to the same cleaning as Tab.
    QTest::keyClicks(txtWaist, QStringLiteral("-4"));
    QTest::keyClick(txtWaist, Qt::Key_Return);
    settle();
    EXPECT_EQ(txtWaist->text(), "0") << "a negative number gives the default";

    focus(txtWeight);
    // Emptied while it has the focus; the default goes in only once the box is left.
    txtWeight->clear();
    focus(txtNotes);
    EXPECT_EQ(txtWeight->text(), "0") << "an empty box gives the default";
}

TEST_F(InputRulesWindow, ABoxWithAnotherDefault)
{
    // SetUp has already given this box the default "0". If both sets of rules stayed in place, the
    // old default could still win over the new "1".
    installInputRules(txtWaist, NumberBoxRules, QStringLiteral("1"));
    focus(txtWaist);
    QTest::keyClicks(txtWaist, QStringLiteral("abc"));
    focus(txtWeight);
    EXPECT_EQ(txtWaist->text(), "1");
    EXPECT_EQ(txtWaist->findChildren<InputRulesFilter*>().size(), 1) << "a second call replaces the first";
}

TEST_F(InputRulesWindow, TextBoxesAreNotCleaned)
{
    focus(txtNotes);
    QTest::keyClicks(txtNotes, QStringLiteral("abc"));
    focus(txtWeight);
    // Under the number rules this text would have become "0".
    EXPECT_EQ(txtNotes->toPlainText(), "abc");
}

TEST_F(InputRulesWindow, CleanNumericEntryOnTheFocusedControl)
{
    // The box keeps the focus here, so the cut at the blank comes from the call itself and not
    // from leaving the box.
    txtWeight->setText(QStringLiteral("12 34"));
    CleanNumericEntry(QStringLiteral("0"));
    EXPECT_EQ(txtWeight->text(), "12");
}
