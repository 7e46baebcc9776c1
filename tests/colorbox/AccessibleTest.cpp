#include "ColorBoxFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>

#include "colorbox/OpalPopup.h"

// What a screen reader gets of a colour box: the colour, a press that opens the pop-up and each
// cell of the open pop-up as a named, pressable child, picked as the mouse picks it.
namespace {

class Accessible : public ColorBoxFixture {
protected:
    void SetUp() override
    {
        ColorBoxFixture::SetUp();
        caption = new QLabel(QStringLiteral("Line Color:"), &host);
        caption->setBuddy(box);
        box->setPalette(ap8x8);
        box->setSelectedColor(0x0000FF);
        showHost();
        events.clear();
    }

    QAccessibleInterface* face() const { return QAccessible::queryAccessibleInterface(box); }

    static bool offers(QAccessibleInterface* iface, const QString& action)
    {
        return iface && iface->actionInterface() && iface->actionInterface()->actionNames().contains(action);
    }

    // The reader's press, and the pass of the event loop it waits for.
    static void press(QAccessibleInterface* iface)
    {
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
    }

    QAccessibleInterface* openedList()
    {
        press(face());
        if (!box->isPopupOpen() || face()->childCount() != 1)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(popup()));
        return face()->child(0);
    }

    // A new box in the old one's place, on red.
    void renew()
    {
        delete box;
        box = new OpalColorBox(&host);
        box->setGeometry(20, 20, 145, box->height());
        record(box);
        caption->setBuddy(box);
        box->setPalette(ap8x8);
        box->setSelectedColor(0x0000FF);
        box->show();
        events.clear();
    }

    QLabel* caption = nullptr;
};

} // namespace

TEST_F(Accessible, TheBoxIsNamedByItsCaptionAndReadsAsItsColour)
{
    QAccessibleInterface* iface = face();
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::ComboBox);
    EXPECT_EQ(iface->text(QAccessible::Name), "Line Color:");
    EXPECT_FALSE(box->Text().isEmpty());
    EXPECT_EQ(iface->text(QAccessible::Value), box->Text());
    EXPECT_EQ(iface->text(QAccessible::Description), "Red 255, Green 0, Blue 0");
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), box->Text());
    EXPECT_TRUE(iface->state().hasPopup);
    EXPECT_FALSE(iface->state().expanded);
    // closed, the pop-up is not there to be read
    EXPECT_EQ(iface->childCount(), 0);
}

TEST_F(Accessible, ItsPressOpensAndClosesThePopupAsAClickDoes)
{
    QAccessibleInterface* iface = face();
    ASSERT_TRUE(offers(iface, QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(iface->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList({"Space"}));
    press(iface);
    EXPECT_TRUE(box->isPopupOpen());
    EXPECT_TRUE(box->hasFocus() || popup()->isActiveWindow() || QApplication::activePopupWidget() == popup());
    EXPECT_TRUE(iface->state().expanded);
    ASSERT_EQ(iface->childCount(), 1);
    QAccessibleInterface* list = iface->child(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->object(), popup());
    EXPECT_EQ(list->parent(), iface);
    EXPECT_EQ(iface->indexOfChild(list), 0);
    press(iface);
    EXPECT_FALSE(box->isPopupOpen());
    EXPECT_EQ(iface->childCount(), 0);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(Accessible, TheOpenPopupListsEveryCellByItsColourName)
{
    QAccessibleInterface* list = openedList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), "Line Color:");
    ASSERT_EQ(list->childCount(), 64);
    const QRect shown(popup()->mapToGlobal(QPoint(0, 0)), popup()->size());
    QStringList names;
    int selected = 0;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* cell = list->child(i);
        ASSERT_NE(cell, nullptr);
        SCOPED_TRACE(i);
        EXPECT_EQ(cell->role(), QAccessible::ListItem);
        EXPECT_EQ(cell->parent(), list);
        EXPECT_EQ(list->indexOfChild(cell), i);
        EXPECT_EQ(list->child(i), cell); // the same object each time
        EXPECT_FALSE(cell->text(QAccessible::Name).isEmpty());
        EXPECT_TRUE(cell->text(QAccessible::Description).startsWith("Red "));
        EXPECT_TRUE(offers(cell, QAccessibleActionInterface::pressAction()));
        EXPECT_TRUE(shown.contains(cell->rect()));
        EXPECT_EQ(list->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        EXPECT_FALSE(cell->state().invisible);
        if (cell->state().selected) {
            ++selected;
            EXPECT_EQ(cell->text(QAccessible::Name), box->Text());
        }
        names << cell->text(QAccessible::Name);
    }
    EXPECT_EQ(selected, 1);
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 64);
}

// Each cell pressed by the reader does what a press and release of the mouse on it do: the same
// events, the same colour stored, the pop-up closed. Each way starts on a new box.
TEST_F(Accessible, PressingACellPicksItAsTheMouseDoes)
{
    for (const int index : {0, 9, 27, 63}) {
        SCOPED_TRACE(index);
        renew();
        QAccessibleInterface* list = openedList();
        ASSERT_NE(list, nullptr);
        QAccessibleInterface* cell = list->child(index);
        ASSERT_NE(cell, nullptr);
        const QString name = cell->text(QAccessible::Name);
        const QPoint at = popup()->mapFromGlobal(cell->rect().center());
        events.clear();
        press(cell);
        EXPECT_FALSE(box->isPopupOpen());
        EXPECT_EQ(box->Text(), name);
        EXPECT_EQ(face()->text(QAccessible::Value), name);
        EXPECT_EQ(face()->childCount(), 0);
        EXPECT_TRUE(events.contains("Click"));
        const QStringList byReader = events;
        const qint32 colour = box->SelectedColor();

        renew();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 5));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup()));
        events.clear();
        QTest::mouseClick(popup(), Qt::LeftButton, {}, at);
        EXPECT_EQ(events, byReader);
        EXPECT_EQ(box->SelectedColor(), colour);
        EXPECT_EQ(box->Text(), name);
    }
}

TEST_F(Accessible, ACellOfAClosedPopupOffersNothing)
{
    QAccessibleInterface* list = openedList();
    ASSERT_NE(list, nullptr);
    QAccessibleInterface* cell = list->child(5);
    ASSERT_NE(cell, nullptr);
    QTest::keyClick(popup(), Qt::Key_Escape);
    ASSERT_FALSE(box->isPopupOpen());
    EXPECT_TRUE(cell->state().invisible);
    EXPECT_FALSE(offers(cell, QAccessibleActionInterface::pressAction()));
    const qint32 before = box->SelectedColor();
    press(cell);
    EXPECT_EQ(box->SelectedColor(), before);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(Accessible, ADisabledBoxOffersNoPress)
{
    box->setEnabled(false);
    EXPECT_FALSE(offers(face(), QAccessibleActionInterface::pressAction()));
    face()->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_FALSE(box->isPopupOpen());
}

// Without a pop-up the box's press raises Popup, as a click on its face does.
TEST_F(Accessible, WithoutAPopupThePressRaisesPopup)
{
    box->setPopupEnabled(false);
    press(face());
    EXPECT_FALSE(box->isPopupOpen());
    EXPECT_EQ(events, QStringList({"Popup"}));
}
