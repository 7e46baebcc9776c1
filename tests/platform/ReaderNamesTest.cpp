#include "platform/ReaderNames.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
