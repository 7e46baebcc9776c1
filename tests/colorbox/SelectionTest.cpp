#include "ColorBoxFixture.h"

#include <QDialog>
#include <QKeyEvent>

#include "colorbox/OpalLibColor.h"
#include "units/Rounding.h"

namespace {

// The text's height plus 8 pixels, rounded.
int faceHeight(const QFont& font) { return int(units::roundToLong(QFontMetricsF(font).height() + 8)); }

constexpr qint32 Red3 = 0x0000FF; // Radiant Red 3 of ap8x3
constexpr qint32 Blue2 = 0xFF8080; // Breathtaking Blue 2 of ap8x3

} // namespace

using Selection = ColorBoxFixture;

TEST_F(Selection, ANewBoxSelectsTheCellNearestToBlack)
{
    EXPECT_EQ(box->Palette(), ap8x2);
    EXPECT_TRUE(box->PopupEnabled());
    EXPECT_EQ(box->SelectedColor(), 0);
    EXPECT_EQ(box->Text(), "Black");
    EXPECT_EQ(box->BackColor(), qint32(0x80000005u));
    EXPECT_EQ(box->ForeColor(), qint32(0x80000012u));
    EXPECT_TRUE(events.isEmpty());

    box->setPalette(ap8x3);
    EXPECT_EQ(box->Text(), "Graceful Grey");
    EXPECT_EQ(box->SelectedColor(), 0x808080);
    EXPECT_TRUE(events.isEmpty()); // a palette change raises no Click
}

TEST_F(Selection, SettingAColourInThePaletteSelectsItWithOneClick)
{
    box->setPalette(ap8x3);
    notices.clear();
    box->setSelectedColor(Red3);
    EXPECT_EQ(box->SelectedColor(), Red3);
    EXPECT_EQ(box->Text(), "Radiant Red 3");
    EXPECT_EQ(events, QStringList({"Click"}));
    EXPECT_EQ(notices, QStringList({"SelectedColor", "Text"}));

    box->setSelectedColor(Red3);
    EXPECT_EQ(events.size(), 1);
    EXPECT_EQ(notices.size(), 2);
}

TEST_F(Selection, AColourOutsideThePaletteSelectsTheNearestCell)
{
    box->setPalette(ap8x3);
    box->setSelectedColor(0x0000F0); // red 240
    EXPECT_EQ(box->SelectedColor(), Red3);
    EXPECT_EQ(events.size(), 1);
    box->setSelectedColor(0x0000F0); // the same outside colour finds the same cell
    EXPECT_EQ(events.size(), 1);
    box->setSelectedColor(0x0000F8); // another colour, same nearest cell
    EXPECT_EQ(events.size(), 1);
    EXPECT_EQ(box->SelectedColor(), Red3);
}

TEST_F(Selection, PaletteChangeKeepsTheNearestColourWithoutClick)
{
    box->setPalette(ap8x8);
    box->setSelectedColor(0xFF0000); // blue, a chart line's default
    EXPECT_EQ(box->SelectedColor(), 0xFF0000);
    events.clear();
    notices.clear();

    box->setPalette(ap24x3);
    EXPECT_EQ(box->SelectedColor(), 0xFF8080); // Incredible Indigo 3: nothing darker there
    EXPECT_EQ(box->Text(), "Incredible Indigo 3");
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(notices, QStringList({"Palette"}));
}

TEST_F(Selection, AnInvalidPaletteIsRefusedAndTheBoxKept)
{
    box->setPalette(ap8x3);
    box->setSelectedColor(Blue2);
    events.clear();
    notices.clear();
    for (qint32 bad : {14, -1}) {
        EXPECT_FALSE(box->setPalette(bad));
        EXPECT_EQ(box->lastError(), OpalErrTypeMismatch);
        EXPECT_EQ(box->errorString(), "Type mismatch");
        EXPECT_EQ(box->Palette(), ap8x3);
        EXPECT_EQ(box->SelectedColor(), Blue2);
        EXPECT_EQ(box->Text(), "Breathtaking Blue 2");
    }
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(box->setPalette(ap8x8));
    EXPECT_EQ(box->lastError(), 0);
}

TEST_F(Selection, PropertiesAreReachableByTheirNames)
{
    EXPECT_TRUE(box->setProperty("Palette", ap8x3));
    EXPECT_TRUE(box->setProperty("SelectedColor", Red3));
    EXPECT_EQ(box->property("Text").toString(), "Radiant Red 3");
    EXPECT_EQ(box->property("SelectedColor").toInt(), Red3);
    EXPECT_EQ(events, QStringList({"Click"}));
    EXPECT_STREQ(OpalProgId, "OpalColorCtrl.OpalColorBox");
    EXPECT_EQ(OpalDispId::Palette, 0x68030003);
    EXPECT_EQ(OpalDispId::SelectedColor, 0x68030001);
}

TEST_F(Selection, ColoursAndEnabledSendTheirNotices)
{
    box->setBackColor(0x00FFFF);
    box->setForeColor(0x0000FF);
    box->setEnabled(false);
    box->setPopupEnabled(false);
    EXPECT_EQ(notices, QStringList({"BackColor", "ForeColor", "Enabled", "PopupEnabled"}));
    EXPECT_EQ(box->ForeColor(), 0x0000FF);
    EXPECT_FALSE(box->Enabled());
}

TEST_F(Selection, HeightFollowsTheFontAndWidthHasAMinimum)
{
    QFont big = box->font();
    big.setPixelSize(30);
    box->setFont(big);
    EXPECT_EQ(box->height(), faceHeight(big));
    EXPECT_TRUE(notices.contains("Font"));
    QFont small = big;
    small.setPixelSize(10);
    box->setFont(small);
    EXPECT_EQ(box->height(), faceHeight(small));
    box->resize(10, 100);
    EXPECT_EQ(box->width(), 35);
    EXPECT_EQ(box->height(), faceHeight(small));
}

TEST_F(Selection, SpaceOpensAndClosesThePopup)
{
    box->setPalette(ap8x3);
    showHost();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    ASSERT_TRUE(box->isPopupOpen());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup()));
    // While open, keys go to the pop-up; space there is still a click on the face.
    QTest::keyClick(host.windowHandle(), Qt::Key_Space);
    EXPECT_FALSE(box->isPopupOpen());
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(Selection, SpaceWithShiftAndEscapeWhenClosedDoNothing)
{
    showHost();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_FALSE(box->isPopupOpen());
    QTest::keyClick(box, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(box->isPopupOpen());
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(box->isPopupOpen());
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(Selection, EscapeClosesThePopupAndNeverReachesTheHostDialog)
{
    QDialog dialog;
    dialog.setGeometry(100, 100, 300, 120);
    auto* dialogBox = new OpalColorBox(&dialog);
    dialogBox->setGeometry(10, 10, 145, dialogBox->height());
    dialogBox->setPalette(ap8x3);
    dialogBox->setSelectedColor(Blue2);
    bool rejected = false;
    QObject::connect(&dialog, &QDialog::rejected, [&] { rejected = true; });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialogBox->setFocus();
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Space);
    ASSERT_TRUE(dialogBox->isPopupOpen());

    QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(dialogBox->isPopupOpen());
    EXPECT_FALSE(rejected);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialogBox->SelectedColor(), Blue2);

    // Closed, Escape is the dialog's again.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(rejected);
}

TEST_F(Selection, WithoutPopupAClickRaisesPopupAndShowsNoPalette)
{
    showHost();
    box->setPopupEnabled(false);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 5));
    EXPECT_FALSE(box->isPopupOpen());
    EXPECT_EQ(events, QStringList({"Popup"}));
}

TEST_F(Selection, SpaceClosesAPopupOpenedBeforePopupWasDisabled)
{
    box->setPalette(ap8x3);
    showHost();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    ASSERT_TRUE(box->isPopupOpen());
    box->setPopupEnabled(false);
    QTest::keyClick(host.windowHandle(), Qt::Key_Space);
    EXPECT_FALSE(box->isPopupOpen());
    EXPECT_EQ(events, QStringList({"Popup"}));
}

TEST_F(Selection, DoubleClickOnTheFaceRaisesDblClick)
{
    showHost();
    box->setPopupEnabled(false);
    QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(30, 5));
    EXPECT_TRUE(events.contains("DblClick"));
}

TEST_F(Selection, LosingTheFocusClosesThePopup)
{
    box->setPalette(ap8x3);
    auto* other = new QWidget(&host);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(200, 20, 50, 20);
    showHost();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    ASSERT_TRUE(box->isPopupOpen());
    EXPECT_TRUE(box->hasFocus()); // the pop-up takes the keyboard, not the focus
    other->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(box->isPopupOpen());
}
