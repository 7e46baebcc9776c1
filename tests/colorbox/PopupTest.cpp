/*
 * Drives the palette pop-up as a user would: opening it from the face, pressing, dragging and
 * releasing over cells, and resting on a hue to change the ramp. The first two tests check the
 * placement arithmetic on plain rectangles; the others use a shown box and read its state, its
 * painted pixels and the recorded events. Pointing at a cell changes the active colour and raises
 * Change, while the selected colour changes only when the button is released on a cell. Mouse
 * positions are relative to the widget that receives them, so a test must open the pop-up before
 * it can aim at a cell.
 */
#include "ColorBoxFixture.h"
#include "ColorParts.h"

#include <QScreen>

#include "colorbox/OpalDrawing.h"
#include "colorbox/OpalPopup.h"
#include "colorbox/OpalTimer.h"

namespace {

// The centre of a cell of a grid with the main grid's origin.
QPoint cellCentre(int column, int row, int pitch = 15, int size = 12)
{
    // The defaults fit the modes with 12-pixel cells and a gap of 3, such as ap8x3, ap24x3 and
    // ap8x4x4. Column 1, row 2 gives (29, 44). In a ramp mode this reaches the main grid only,
    // since the ramp has its own origin at x = 43.
    return {8 + pitch * column + size / 2, 8 + pitch * row + size / 2};
}

QColor pixel(QWidget* w, QPoint at) { return w->grab().toImage().pixelColor(at); }

} // namespace

TEST(PopupPlacement, BelowOrAboveAndLeftOrRightByTheScreenEdges)
{
    const QRect screen(0, 0, 800, 600);
    const QSize popup(133, 58);
    struct Case {
        const char* what;
        QRect control;
        QPoint expected;
    };
    // A control wider than the pop-up lines up the right edges: 100 + 145 - 133 = 112. Below means
    // y = 100 + 21 = 121. The bottom limit is inclusive of an exact fit: 521 + 21 + 58 = 600 still
    // goes below, while 522 ends at 601 and goes above, at 522 - 58 = 464. Sideways, x is held
    // between 0 and 800 - 133 = 667.
    const Case cases[] = {
        {"wide control: below, right edges aligned", {100, 100, 145, 21}, {112, 121}},
        {"narrow control: left edges aligned", {100, 100, 60, 21}, {100, 121}},
        {"as wide as the pop-up: left edges aligned", {100, 100, 133, 21}, {100, 121}},
        {"near the bottom: above", {100, 560, 145, 21}, {112, 502}},
        {"exactly reaching the bottom: still below", {100, 521, 145, 21}, {112, 542}},
        {"one pixel more: above", {100, 522, 145, 21}, {112, 464}},
        {"narrow control at the right edge: kept on screen", {750, 100, 40, 21}, {667, 121}},
        {"wide control partly off the right: flush right", {700, 100, 145, 21}, {667, 121}},
        {"narrow control partly off the left: from 0", {-20, 100, 60, 21}, {0, 121}},
        {"wide control partly off the left: not below 0", {-150, 100, 200, 21}, {0, 121}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OpalPopup::placement(c.control, popup, screen), c.expected);
    }
}

TEST(PopupPlacement, KeepsToTheAvailableAreaOfTheScreen)
{
    const QRect available(0, 30, 800, 540); // panels above and below
    const QSize popup(133, 58);
    // The usable area ends at 30 + 540 = 570. Below would reach 520 + 21 + 58 = 599, which fits
    // the whole screen but not this area, so it goes above.
    EXPECT_EQ(OpalPopup::placement({100, 520, 145, 21}, popup, available), QPoint(112, 462));
    EXPECT_EQ(OpalPopup::placement({100, 40, 145, 21}, popup, available), QPoint(112, 61));
    // Larger than the screen: its top-left corner stays on it.
    EXPECT_EQ(OpalPopup::placement({100, 40, 145, 21}, {900, 700}, available), QPoint(0, 30));
}

using Popup = ColorBoxFixture;

TEST_F(Popup, AClickOnTheFaceOpensThePaletteBelowIt)
{
    box->setPalette(ap8x3);
    showHost();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 5));
    ASSERT_TRUE(box->isPopupOpen());
    QWidget* p = popup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    EXPECT_TRUE(p->isWindow());
    EXPECT_EQ(p->windowType(), Qt::Popup);
    EXPECT_EQ(p->size(), QSize(133, 58));
    // Placement works in screen coordinates, so the face has to be mapped from the box's own.
    const QRect face(box->mapToGlobal(QPoint(0, 0)), box->size());
    EXPECT_EQ(p->geometry().topLeft(),
              OpalPopup::placement(face, p->size(), box->screen()->availableGeometry()));
    // QRect::bottom() is the last row inside the rectangle, so the pop-up starts one below it
    // without overlap.
    EXPECT_EQ(p->geometry().top(), face.bottom() + 1);
    EXPECT_EQ(p->geometry().right(), face.right());
    // Opening alone raises neither Change nor Click.
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(Popup, ABoxAtTheBottomOfTheScreenOpensAbove)
{
    box->setPalette(ap8x3);
    const QRect available = host.screen()->availableGeometry();
    // Puts the host at the lower end of the usable area, where the 58 rows of the pop-up do not
    // fit below the box.
    host.setGeometry(available.left() + 50, available.bottom() - 60, 300, 60);
    showHost();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 5));
    ASSERT_TRUE(box->isPopupOpen());
    const QRect face(box->mapToGlobal(QPoint(0, 0)), box->size());
    EXPECT_EQ(popup()->geometry().bottom(), face.top() - 1);
}

TEST_F(Popup, PressMoveAndReleaseSelectTheCellUnderThePointer)
{
    box->setPalette(ap8x3);
    box->setSelectedColor(0xFF8080); // Breathtaking Blue 2
    showHost();
    // Drops what the set-up may have recorded, so that the lists below hold the gesture alone.
    events.clear();
    notices.clear();
    // Starts as true, so the later check fails both when Click never comes and when it comes
    // before the pop-up has closed.
    bool openAtClick = true;
    QObject::connect(box, &OpalColorBox::Click, &host, [&] { openAtClick = box->isPopupOpen(); });

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 5));
    QWidget* p = popup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    QTest::mousePress(p, Qt::LeftButton, {}, cellCentre(0, 2)); // Radiant Red 3
    EXPECT_EQ(box->ActiveText(), "Radiant Red 3");
    QTest::mouseMove(p, cellCentre(1, 2)); // Outrageous Orange 3, button held
    EXPECT_EQ(box->ActiveText(), "Outrageous Orange 3");
    EXPECT_TRUE(box->isPopupOpen());
    QTest::mouseRelease(p, Qt::LeftButton, {}, cellCentre(1, 2));

    EXPECT_FALSE(box->isPopupOpen());
    EXPECT_FALSE(openAtClick); // closed before Click
    // The numbers are stored colours in hex with red last: 0080ff is red 255, green 128, blue 0.
    // Press and move each raise one Change, and the release adds only Click because the last cell
    // is already active.
    EXPECT_EQ(events, QStringList({"Change 0000ff", "Change 0080ff", "Click"}));
    EXPECT_EQ(notices, QStringList({"ActiveColor", "ActiveText", "ActiveColor", "ActiveText",
                                    "SelectedColor", "Text"}));
    EXPECT_EQ(box->SelectedColor(), 0x0080FF);
    EXPECT_EQ(box->Text(), "Outrageous Orange 3");
}

TEST_F(Popup, PickingTheSelectedColourAgainRaisesNoClick)
{
    box->setPalette(ap8x3);
    box->setSelectedColor(0x0000FF);
    showHost();
    events.clear();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 5));
    QWidget* p = popup();
    QTest::mousePress(p, Qt::LeftButton, {}, cellCentre(0, 2));
    QTest::mouseRelease(p, Qt::LeftButton, {}, cellCentre(0, 2));
    EXPECT_FALSE(box->isPopupOpen());
    // The press still reports the cell as active, but the release leaves the selected colour as it
    // was, and without a change there is no Click.
    EXPECT_EQ(events, QStringList({"Change 0000ff"}));
}

TEST_F(Popup, ReleaseInAGapKeepsThePopupOpen)
{
    box->setPalette(ap8x3);
    showHost();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 5));
    QWidget* p = popup();
    QTest::mousePress(p, Qt::LeftButton, {}, cellCentre(0, 0));
    // Column 0 ends before x = 20 and column 1 starts at 23, so 21 belongs to no cell.
    QTest::mouseMove(p, QPoint(21, 14)); // between two columns
    QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(21, 14));
    EXPECT_TRUE(box->isPopupOpen());
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(3, 3)); // the margin
    EXPECT_TRUE(box->isPopupOpen());
    EXPECT_EQ(events, QStringList({"Change c0c0ff"}));
    // The active colour moved with the press, but the selection did not: it changes only on a
    // release over a cell.
    EXPECT_EQ(box->Text(), "Graceful Grey");
}

TEST_F(Popup, ReleaseOutsideClosesWithoutClick)
{
    box->setPalette(ap8x3);
    showHost();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 5));
    QWidget* p = popup();
    QTest::mousePress(p, Qt::LeftButton, {}, cellCentre(3, 1));
    QTest::mouseMove(p, QPoint(-30, 40));
    // Unlike a release in a gap, one beyond the pop-up's edge gives up the choice and closes it.
    QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(-30, 40));
    EXPECT_FALSE(box->isPopupOpen());
    EXPECT_EQ(events, QStringList({"Change 80ff80"}));
    EXPECT_EQ(box->Text(), "Graceful Grey");
}

TEST_F(Popup, APressOnTheFaceWhileOpenOnlyClosesIt)
{
    box->setPalette(ap8x3);
    showHost();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 5));
    ASSERT_TRUE(box->isPopupOpen());
    // The click goes to the host's window instead of straight to the box, so that it passes
    // through Qt's handling of open pop-ups as a real one does. The position has to be mapped to
    // the host for that.
    const QPoint onFace = box->mapTo(&host, QPoint(30, 5));
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, onFace);
    // Lets queued events run, so that a late reopening by the same click would show up in the
    // check.
    QTest::qWait(20);
    EXPECT_FALSE(box->isPopupOpen());
    EXPECT_TRUE(events.isEmpty());
    // The next click opens it again.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, onFace);
    QTest::qWait(20);
    EXPECT_TRUE(box->isPopupOpen());
}

TEST_F(Popup, InTheLargePaletteTheActiveColourFollowsThePointer)
{
    box->setPalette(ap24x3);
    box->setSelectedColor(0xFFFFFF);
    showHost();
    events.clear();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 5));
    QWidget* p = popup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    // In this mode a move without a button is enough to change the active colour; ap8x3 needs a
    // press.
    hover(p, cellCentre(0, 2)); // Radiant Red 3, no button
    hover(p, cellCentre(8, 1)); // Gorgeous Green 2
    EXPECT_EQ(events, QStringList({"Change 8080ff", "Change c0ffc0"}));
    // While open the face shows the active colour ...
    EXPECT_EQ(pixel(box, QPoint(7, 7)), QColor(192, 255, 192));
    EXPECT_EQ(box->ActiveText(), "Gorgeous Green 2");

    // ... and a press outside closes it and shows the selected colour again.
    QTest::mousePress(p, Qt::LeftButton, {}, QPoint(-40, -40));
    EXPECT_FALSE(box->isPopupOpen());
    EXPECT_EQ(pixel(box, QPoint(7, 7)), QColor(255, 255, 255));
    EXPECT_EQ(box->Text(), "Weightless White");
    // Closing brings the old colour back on the face without another Change.
    EXPECT_EQ(events.size(), 2);
}

TEST_F(Popup, InTheSmallPaletteAPlainMoveChangesNothing)
{
    box->setPalette(ap8x3);
    showHost();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 5));
    hover(popup(), cellCentre(0, 2));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(Popup, TheHoverFrameIsRaisedAndSunkenWhilePressed)
{
    box->setPalette(ap8x3);
    showHost();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 5));
    QWidget* p = popup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    const QColor light = sys(units::SystemColor::ButtonHighlight);
    const QColor shadow = sys(units::SystemColor::ButtonShadow);
    const QColor face = sys(units::SystemColor::ButtonFace);
    // Cell (1, 0): bounds 23..35 x 8..20. No frame and no mark of the selection at first.
    QImage image = p->grab().toImage();
    EXPECT_EQ(image.pixelColor(23, 8), face);
    EXPECT_EQ(image.pixelColor(29, 14), QColor(255, 224, 192));

    hover(p, cellCentre(1, 0));
    image = p->grab().toImage();
    EXPECT_EQ(image.pixelColor(23, 14), light); // left
    EXPECT_EQ(image.pixelColor(29, 8), light); // top
    EXPECT_EQ(image.pixelColor(35, 14), shadow); // right
    EXPECT_EQ(image.pixelColor(29, 20), shadow); // bottom
    EXPECT_EQ(image.pixelColor(23, 20), shadow); // the bottom-left corner is the second colour
    EXPECT_EQ(image.pixelColor(29, 14), QColor(255, 224, 192));

    QTest::mousePress(p, Qt::LeftButton, {}, cellCentre(1, 0));
    image = p->grab().toImage();
    // Pressing swaps the two frame colours and leaves the cell's fill alone.
    EXPECT_EQ(image.pixelColor(23, 14), shadow);
    EXPECT_EQ(image.pixelColor(35, 14), light);

    // Column 1 ends before x = 35 and column 2 starts at 38. The frame goes although the button is
    // still held.
    QTest::mouseMove(p, QPoint(37, 14)); // the gap: the frame goes
    image = p->grab().toImage();
    EXPECT_EQ(image.pixelColor(23, 14), face);
    EXPECT_EQ(image.pixelColor(35, 14), face);
}

TEST_F(Popup, ThePopupIsPaintedWithItsEdgeCellsAndSeparator)
{
    box->setPalette(ap8x4x4);
    // The selected colour decides which shades the ramp shows on opening, so it is set first.
    box->setSelectedColor(0x0000FF);
    showHost();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 5));
    QWidget* p = popup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    EXPECT_EQ(p->size(), QSize(108, 73));
    const QImage image = p->grab().toImage();
    using units::SystemColor;
    EXPECT_EQ(image.pixelColor(0, 10), sys(SystemColor::Light3D));
    EXPECT_EQ(image.pixelColor(1, 10), sys(SystemColor::ButtonHighlight));
    EXPECT_EQ(image.pixelColor(107, 10), sys(SystemColor::DarkShadow3D));
    EXPECT_EQ(image.pixelColor(106, 10), sys(SystemColor::ButtonShadow));
    // The separator is two columns wide, shadow at 39 and highlight at 40, between the main grid
    // and the ramp at 43.
    EXPECT_EQ(image.pixelColor(39, 30), sys(SystemColor::ButtonShadow));
    EXPECT_EQ(image.pixelColor(40, 30), sys(SystemColor::ButtonHighlight));
    EXPECT_EQ(image.pixelColor(14, 14), QColor(255, 0, 0)); // Red
    EXPECT_EQ(image.pixelColor(49, 14), QColor(255, 192, 192)); // ramp of red: Pale Red
    // Row 3 of the ramp has its centre at 8 + 15 * 3 + 6 = 59.
    EXPECT_EQ(image.pixelColor(49, 59), QColor(128, 0, 0)); // Dark Red
}

namespace {

// Finds the timer by its object name, which differs from what Name() returns. The result is null
// if the box has no such child.
OpalTimer* hoverTimer(OpalColorBox* box) { return box->findChild<OpalTimer*>(QStringLiteral("tmrHover")); }

} // namespace

TEST_F(Popup, RestingOnAMainCellShowsItsShadesInTheRamp)
{
    box->setPalette(ap8x4x4);
    box->setSelectedColor(0x0000FF); // the ramp holds shades of red
    showHost();
    OpalTimer* timer = hoverTimer(box);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Name(), "Hover Timer");
    EXPECT_FALSE(timer->Enabled());
    // Shortened so that the test need not wait for the normal interval.
    timer->setInterval(30);

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 5));
    // The timer runs only while the pop-up is open; it starts with the opening and stops with the
    // selection below.
    EXPECT_TRUE(timer->Enabled());
    QWidget* p = popup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    hover(p, cellCentre(0, 3)); // Green, and rest there until the timer has based the ramp on it
    // The ramp changes on a timer tick, so the event loop must run; the macro keeps grabbing until
    // the colour appears or its time is up.
    QTRY_COMPARE(p->grab().toImage().pixelColor(43 + 6, 8 + 6), QColor(192, 255, 192)); // Pale Green
    QTest::mousePress(p, Qt::LeftButton, {}, QPoint(43 + 6, 8 + 6)); // ramp column 0, row 0
    EXPECT_EQ(box->ActiveText(), "Pale Green");
    QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(43 + 6, 8 + 6));
    EXPECT_FALSE(box->isPopupOpen());
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(box->Text(), "Pale Green");
    EXPECT_EQ(events.last(), "Click");
}

TEST_F(Popup, MovingOnBetweenTicksDoesNotRebaseTheRamp)
{
    box->setPalette(ap8x4x4);
    box->setSelectedColor(0x0000FF);
    showHost();
    OpalTimer* timer = hoverTimer(box);
    // So long that no tick of its own can fall between those of the test.
    timer->setInterval(100000); // ticks are given by hand below
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 5));
    QWidget* p = popup();
    const QPoint rampCell(43 + 6, 8 + 6);

    for (int i = 0; i < 3; ++i) {
        // Each tick finds a different cell from the one before: row 3, row 2, row 3. Only a cell
        // found by two ticks in a row counts as rested on.
        hover(p, cellCentre(0, 3 - i % 2)); // Green, Yellow, Green
        Q_EMIT timer->OnTimer();
    }
    EXPECT_EQ(p->grab().toImage().pixelColor(rampCell), QColor(255, 192, 192)); // still red

    // The pointer has not moved since the third tick, which also found Green, so this one changes
    // the ramp.
    Q_EMIT timer->OnTimer(); // rested for a whole interval on Green
    EXPECT_EQ(p->grab().toImage().pixelColor(rampCell), QColor(192, 255, 192)); // Pale Green
}

TEST_F(Popup, APressOnAMainCellRebasesTheRampAtOnce)
{
    box->setPalette(ap8x4x4);
    box->setSelectedColor(0x0000FF);
    showHost();
    hoverTimer(box)->setInterval(100000);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 5));
    QWidget* p = popup();
    // A press does not wait for the timer, whose interval is far too long to matter here. The drag
    // into the ramp therefore already meets shades of blue.
    QTest::mousePress(p, Qt::LeftButton, {}, cellCentre(1, 1)); // Blue
    QTest::mouseMove(p, QPoint(43 + 6, 8 + 15 * 3 + 6)); // ramp column 0, row 3
    EXPECT_EQ(box->ActiveText(), "Dark Blue");
    QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(43 + 6, 8 + 15 * 3 + 6));
    EXPECT_EQ(box->Text(), "Dark Blue");
    // Dark Blue is {0, 0, 128}, and blue is the highest of the three bytes.
    EXPECT_EQ(box->SelectedColor(), 0x800000);
}

TEST_F(Popup, SettingAColourInARampModeBuildsItsShades)
{
    box->setPalette(ap8x4x4);
    // As parts this is {247, 201, 201}, the shade in ramp column 1, row 0. Building the ramp
    // before the search is what allows an exact match here.
    box->setSelectedColor(0xC9C9F7); // Pale Red at saturation 180
    EXPECT_EQ(box->Text(), "Pale Red");
    EXPECT_EQ(box->SelectedColor(), 0xC9C9F7);
    // Black finds no base for a ramp, so the ramp keeps red's shades; its darkest, least
    // saturated cell is then the nearest.
    box->setSelectedColor(0x000000);
    EXPECT_EQ(box->Text(), "Dark Red");
    // The box takes the colour of the cell it found, not the one it was given. 0x303050 is {80,
    // 48, 48}, with saturation 60 and luminance 60.
    EXPECT_EQ(box->SelectedColor(), 0x303050);
}
