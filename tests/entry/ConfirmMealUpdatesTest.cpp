#include "EntryFixture.h"
#include "Typing.h"

#include "core/Options.h"
#include "core/Registry.h"
#include "entry/EntryState.h"
#include "entry/frmConfirmMealUpdates.h"
#include "platform/ButtonKeys.h"
#include "platform/SettingsKeys.h"
#include "support/Responder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <optional>

using entry::frmConfirmMealUpdates;
using entry::MealUpdatesWanted;
using testentry::click;
using testentry::EntryTest;
using tests::Responder;

namespace {

class ConfirmMealUpdatesTest : public EntryTest {
protected:
    static QString stored()
    {
        return core::GetSettingString(platform::keys::ProgramKey, platform::keys::ConfirmMealsUpdates, "unset");
    }
};

} // namespace

TEST_F(ConfirmMealUpdatesTest, AskingAnswersForThisChangeOnly)
{
    Responder responder;
    responder.expectWindow<frmConfirmMealUpdates>([](frmConfirmMealUpdates& w) {
        EXPECT_EQ(w.windowTitle(), "Adjust Nutrients?");
        EXPECT_EQ(w.lblHeader->text(), "Adjust the Nutrients for this meal to reflect the new serving size?");
        EXPECT_TRUE(w.optConfirmMealUpdates2->isChecked());
        EXPECT_EQ(w.focusWidget(), w.optConfirmMealUpdates2) << "the keys on the standing choice";
        QTest::keyClick(w.focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(w.isVisible()) << "an Enter on arrival answers nothing";
        click(w.cmdNo);
    });
    EXPECT_FALSE(MealUpdatesWanted());
    EXPECT_EQ(stored(), "unset") << "leaving the option as it was writes nothing";
    EXPECT_EQ(core::options().ConfirmMealsUpdates, 2);
}

TEST_F(ConfirmMealUpdatesTest, NeverAdjustThenYesAdjustsThisMealOnly)
{
    Responder responder;
    responder.expectWindow<frmConfirmMealUpdates>([](frmConfirmMealUpdates& w) {
        click(w.optConfirmMealUpdates0);
        click(w.cmdOK);
    });
    EXPECT_TRUE(MealUpdatesWanted());
    EXPECT_EQ(stored(), "0");
    EXPECT_EQ(core::options().ConfirmMealsUpdates, 0);
    EXPECT_FALSE(MealUpdatesWanted()) << "never asked again";
}

TEST_F(ConfirmMealUpdatesTest, AlwaysAdjustThenNoLeavesThisMeal)
{
    Responder responder;
    responder.expectWindow<frmConfirmMealUpdates>([](frmConfirmMealUpdates& w) {
        click(w.optConfirmMealUpdates1);
        click(w.cmdNo);
    });
    EXPECT_FALSE(MealUpdatesWanted());
    EXPECT_EQ(stored(), "1");
    EXPECT_TRUE(MealUpdatesWanted()) << "adjusted without asking";
}

TEST_F(ConfirmMealUpdatesTest, TheCloseBoxCountsAsYesAndStillSavesTheOption)
{
    entry::entryState().MealUpdatesAnswer = false;
    Responder responder;
    responder.expectWindow<frmConfirmMealUpdates>(
        [](frmConfirmMealUpdates& w) { click(w.optConfirmMealUpdates0); }, Responder::Finish::Reject);
    EXPECT_TRUE(MealUpdatesWanted()) << "the caller's preset Yes";
    EXPECT_EQ(stored(), "0");
}

TEST_F(ConfirmMealUpdatesTest, TheWindowOpensOnTheStandingOption)
{
    core::options().ConfirmMealsUpdates = 1;
    frmConfirmMealUpdates prompt;
    EXPECT_TRUE(prompt.optConfirmMealUpdates1->isChecked());
    EXPECT_FALSE(prompt.optConfirmMealUpdates0->isChecked());
    EXPECT_EQ(prompt.cmdOK->text(), "&Yes");
    EXPECT_EQ(prompt.cmdNo->text(), "&No");
    EXPECT_EQ(prompt.optConfirmMealUpdates2->text(), "Always Ask Me What to do");
}

// Return (and the keypad's Enter) on a focused answer gives that answer, as Space does; on the
// standing choice, where the window opens, it answers nothing.
TEST_F(ConfirmMealUpdatesTest, ReturnOnAFocusedAnswerGivesIt)
{
    platform::pressFocusedButtonsOnReturn(*qApp);
    struct Case {
        const char* name;
        std::function<QWidget*(frmConfirmMealUpdates&)> control;
        Qt::Key key;
        std::optional<bool> answer; // none: still open
    };
    const Case cases[] = {
        {"Return on the standing choice", [](frmConfirmMealUpdates& w) { return w.optConfirmMealUpdates2; },
         Qt::Key_Return, std::nullopt},
        {"Return on Yes", [](frmConfirmMealUpdates& w) { return w.cmdOK; }, Qt::Key_Return, true},
        {"Return on No", [](frmConfirmMealUpdates& w) { return w.cmdNo; }, Qt::Key_Return, false},
        {"Enter on Yes", [](frmConfirmMealUpdates& w) { return w.cmdOK; }, Qt::Key_Enter, true},
        {"Enter on No", [](frmConfirmMealUpdates& w) { return w.cmdNo; }, Qt::Key_Enter, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool stillOpen = false;
        Responder responder;
        responder.expectWindow<frmConfirmMealUpdates>([&](frmConfirmMealUpdates& w) {
            QWidget* control = c.control(w);
            control->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), control);
            QTest::keyClick(control, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            stillOpen = w.isVisible();
            if (stillOpen)
                click(w.cmdNo);
        });
        const bool wanted = MealUpdatesWanted();
        EXPECT_EQ(stillOpen, !c.answer.has_value());
        if (c.answer) {
            EXPECT_EQ(wanted, *c.answer);
        }
        EXPECT_EQ(stored(), "unset") << "the standing option is left as it was";
    }
}
