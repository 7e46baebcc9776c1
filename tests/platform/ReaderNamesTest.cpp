#include "platform/ReaderNames.h"

#include "platform/DataCombo.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

namespace {

QString spokenName(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); }

class ReaderNamesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::installReaderNames(*qApp); }

    template <class W>
    W* placed(W* widget, const QRect& place)
    {
        widget->setGeometry(place);
        return widget;
    }

    QWidget window;
};

} // namespace

TEST_F(ReaderNamesTest, ABoxIsReadAsTheCaptionLeftOfItOrAboveIt)
{
    placed(new QLabel(QStringLiteral("&Find:"), &window), {6, 9, 32, 16});
    auto* find = placed(new QLineEdit(&window), {40, 6, 262, 22});
    placed(new QLabel(QStringLiteral("Servings"), &window), {40, 40, 80, 16});
    auto* servings = placed(new QLineEdit(&window), {40, 58, 80, 22});
    placed(new QLabel(QStringLiteral("Far away"), &window), {400, 100, 80, 16});
    auto* alone = placed(new QLineEdit(&window), {40, 100, 80, 22});
    auto* named = placed(new QLineEdit(&window), {312, 6, 80, 22});
    named->setAccessibleName(QStringLiteral("Own name"));
    window.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(spokenName(find), QStringLiteral("Find:"));
    EXPECT_EQ(spokenName(servings), QStringLiteral("Servings"));
    EXPECT_EQ(spokenName(alone), QString()) << "no caption stands near it";
    EXPECT_EQ(spokenName(named), QStringLiteral("Own name")) << "a name given in code stays";
}

// A caption beside a box may be another box's unit ("[5] Feet [6] Inches"): a name the window then
// gives the box stays when it moves or shows again, where the caption would name it anew.
TEST_F(ReaderNamesTest, ANameGivenInCodeAfterTheCaptionsStays)
{
    placed(new QLabel(QStringLiteral("Feet"), &window), {40, 9, 40, 16});
    auto* inches = placed(new QLineEdit(&window), {84, 6, 40, 22});
    window.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(spokenName(inches), QStringLiteral("Feet"));

    platform::setReaderName(inches, QStringLiteral("Height, Inches"));
    inches->move(86, 6);
    inches->hide();
    inches->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(spokenName(inches), QStringLiteral("Height, Inches"));
}

TEST_F(ReaderNamesTest, AButtonWithoutWordsIsReadAsItsTip)
{
    auto* plus = new QToolButton(&window);
    plus->setText(QStringLiteral("+"));
    plus->setToolTip(QStringLiteral("Click here to add this item to your Journal"));
    auto* worded = new QPushButton(QStringLiteral("&Search Now"), &window);
    worded->setToolTip(QStringLiteral("Searches"));
    auto* picture = new QToolButton(&window);
    window.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(spokenName(plus), QStringLiteral("Click here to add this item to your Journal"));
    EXPECT_EQ(spokenName(worded), QStringLiteral("Search Now"));
    picture->setToolTip(QStringLiteral("Profiles"));
    EXPECT_EQ(spokenName(picture), QStringLiteral("Profiles")) << "a tip given later names it too";
}

// A box drawn in a sunken panel of its own is read as the caption beside the panel; a data combo
// is read as its caption in the box that takes its focus.
TEST_F(ReaderNamesTest, ABoxInAPanelAndADataComboAreReadAsTheirCaptions)
{
    placed(new QLabel(QStringLiteral("Calories (cal):"), &window), {6, 9, 90, 16});
    auto* panel = placed(new QFrame(&window), {100, 6, 80, 22});
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* calories = new QLineEdit(panel);
    calories->setGeometry(2, 1, 76, 20);
    placed(new QLabel(QStringLiteral("Target Set:"), &window), {6, 40, 90, 16});
    auto* targets = placed(new platform::DataCombo(&window), {100, 37, 200, 22});
    window.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(spokenName(calories), QStringLiteral("Calories (cal):"));
    EXPECT_EQ(spokenName(targets->focusProxy()), QStringLiteral("Target Set:"));
}

// A box whose caption is the option or check box just left of it ("Use Another Age: [  ]") is read as
// that caption, disabled until the option is chosen too, and from a frame that holds it with its
// unit; a label just left of a box is still its caption, and a button that is no option names nothing.
TEST_F(ReaderNamesTest, ABoxBesideAnOptionIsReadAsTheOption)
{
    placed(new QRadioButton(QStringLiteral("Use Another Age:"), &window), {6, 6, 130, 20});
    auto* age = placed(new QLineEdit(&window), {140, 5, 50, 22});
    age->setEnabled(false);
    placed(new QRadioButton(QStringLiteral("Use My Goal Weight:"), &window), {6, 36, 130, 20});
    auto* unitFrame = placed(new QFrame(&window), {140, 34, 90, 22});
    auto* goal = placed(new QLineEdit(unitFrame), {0, 0, 50, 22});
    placed(new QLabel(QStringLiteral("lbs."), unitFrame), {56, 3, 30, 16});
    placed(new QCheckBox(QStringLiteral("Remind Me Every"), &window), {6, 66, 130, 20});
    auto* days = placed(new QLineEdit(&window), {140, 65, 50, 22});
    placed(new QRadioButton(QStringLiteral("By Losing"), &window), {6, 96, 80, 20});
    placed(new QLabel(QStringLiteral("Pounds:"), &window), {88, 99, 50, 16});
    auto* pounds = placed(new QLineEdit(&window), {140, 95, 50, 22});
    placed(new QPushButton(QStringLiteral("Browse"), &window), {6, 126, 130, 22});
    auto* file = placed(new QLineEdit(&window), {140, 126, 50, 22});
    window.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(spokenName(age), QStringLiteral("Use Another Age:"));
    EXPECT_EQ(spokenName(goal), QStringLiteral("Use My Goal Weight:"));
    EXPECT_EQ(spokenName(days), QStringLiteral("Remind Me Every"));
    EXPECT_EQ(spokenName(pounds), QStringLiteral("Pounds:"));
    EXPECT_EQ(spokenName(file), QString());
}

TEST(SetReaderName, NamesTheControlAndThePartThatTakesItsFocus)
{
    platform::DataCombo combo;
    platform::setReaderName(&combo, QStringLiteral("Start Date, Chart 1"));
    EXPECT_EQ(combo.accessibleName(), QStringLiteral("Start Date, Chart 1"));
    EXPECT_EQ(spokenName(combo.focusProxy()), QStringLiteral("Start Date, Chart 1"));
}
