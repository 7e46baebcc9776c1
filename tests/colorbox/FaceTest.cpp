/*
 * Checks how the closed colour box paints itself, by grabbing its picture and comparing single
 * pixels with the expected colours. Each test starts from the state set in SetUp: the ap8x3
 * palette, one selected blue and a width of 145. Positions are counted from the edges through w
 * and h, so the pixel tests depend on the size read there. An image keeps what was painted when it
 * was taken, so a test that changes a colour, the focus or the pointer has to grab again
 * afterwards.
 */
#include "ColorBoxFixture.h"
#include "ColorParts.h"

#include "colorbox/OpalDrawing.h"

using units::SystemColor;

class Face : public ColorBoxFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the lines below already use box.
        ColorBoxFixture::SetUp();
        box->setPalette(ap8x3);
        // Stored colours have red in the lowest byte, so 0xFF8080 reads as blue 255, green 128,
        // red 128.
        box->setSelectedColor(0xFF8080); // Breathtaking Blue 2: 128, 128, 255
        box->resize(145, box->height());
        // Read back instead of assumed, because the box can widen a size it is given: a width of
        // 20 becomes 35.
        w = box->width();
        h = box->height();
    }

    // grab() renders the widget even when it is not on screen, so only the mouse and focus tests
    // need showHost().
    QImage face() const { return box->grab().toImage(); }

    int w = 0;
    int h = 0;
};

TEST_F(Face, FramesSwatchAndBackground)
{
    const QImage image = face();
    ASSERT_EQ(image.size(), QSize(w, h));
    const QColor buttonFace = sys(SystemColor::ButtonFace);
    // The outer frame on the outermost pixels, the black one inside it.
    for (QPoint p : {QPoint(0, 0), QPoint(w / 2, 0), QPoint(w - 1, h / 2), QPoint(w / 2, h - 1), QPoint(0, h - 1)})
        EXPECT_EQ(image.pixelColor(p), buttonFace) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(1, 1), QPoint(w / 2, 1), QPoint(w - 2, h / 2), QPoint(w / 2, h - 2), QPoint(1, h / 2)})
        EXPECT_EQ(image.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    // Unfocused, the inside is the background colour (the window colour by default).
    EXPECT_EQ(image.pixelColor(2, 2), sys(SystemColor::Window));
    // The inside runs from column 2 to w - 19, next to the drop button that starts at w - 18.
    EXPECT_EQ(image.pixelColor(3, h / 2), sys(SystemColor::Window));
    EXPECT_EQ(image.pixelColor(w - 19, 2), sys(SystemColor::Window));
    // The swatch's well and the swatch in the selected colour.
    EXPECT_EQ(image.pixelColor(4, 4), sys(SystemColor::ButtonHighlight));
    // The well is a square from 4 to h - 5, so h serves for x as well as y. The left edge keeps
    // the highlight in both its corners, and the bottom edge is shadow from x = 5 on.
    EXPECT_EQ(image.pixelColor(4, h - 5), sys(SystemColor::ButtonHighlight));
    EXPECT_EQ(image.pixelColor(h - 5, 4), sys(SystemColor::ButtonShadow));
    EXPECT_EQ(image.pixelColor(h - 5, h - 5), sys(SystemColor::ButtonShadow));
    EXPECT_EQ(image.pixelColor(5, h - 5), sys(SystemColor::ButtonShadow));
    for (QPoint p : {QPoint(5, 5), QPoint(h - 6, h - 6), QPoint(h / 2, h / 2)})
        EXPECT_EQ(image.pixelColor(p), QColor(128, 128, 255)) << p.x() << "," << p.y();
}

TEST_F(Face, DropButtonRaisedWithItsArrow)
{
    const QImage image = face();
    // right and bottom lie one past the button: with w = 145 it covers columns 127 to 142.
    const int left = w - 18, top = 2, right = w - 2, bottom = h - 2, mid = bottom / 2;
    EXPECT_EQ(image.pixelColor(left, top + 5), sys(SystemColor::Light3D));
    EXPECT_EQ(image.pixelColor(left + 1, top + 5), sys(SystemColor::ButtonHighlight));
    EXPECT_EQ(image.pixelColor(right - 1, top + 5), sys(SystemColor::DarkShadow3D));
    EXPECT_EQ(image.pixelColor(right - 2, top + 5), sys(SystemColor::ButtonShadow));
    EXPECT_EQ(image.pixelColor(left + 5, bottom - 1), sys(SystemColor::DarkShadow3D));
    EXPECT_EQ(image.pixelColor(left + 2, top + 2), sys(SystemColor::ButtonFace));
    const QColor arrow = sys(SystemColor::ButtonText);
    // The arrow points down: each row starts one pixel further right and is two narrower, which
    // keeps it centred on left + 7. Row 0 covers left + 4 to left + 10 and row 3 only left + 7.
    // The pixels beside each row and below the tip must not have the arrow's colour, so a larger
    // arrow fails too.
    const int widths[4] = {7, 5, 3, 1};
    for (int row = 0; row < 4; ++row) {
        const int from = left + 4 + row;
        EXPECT_NE(image.pixelColor(from - 1, mid + row), arrow);
        for (int x = from; x < from + widths[row]; ++x)
            EXPECT_EQ(image.pixelColor(x, mid + row), arrow) << x << "," << mid + row;
        EXPECT_NE(image.pixelColor(from + widths[row], mid + row), arrow);
    }
    EXPECT_NE(image.pixelColor(left + 7, mid + 4), arrow);
}

TEST_F(Face, PressedDropButtonIsFlatAndItsArrowMovesRight)
{
    showHost();
    // w - 10 is left + 8, well inside the button.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(w - 10, h / 2));
    const QImage image = face();
    const int left = w - 18, top = 2, bottom = h - 2, mid = bottom / 2;
    EXPECT_EQ(image.pixelColor(left, top + 5), sys(SystemColor::ButtonShadow));
    EXPECT_EQ(image.pixelColor(left + 1, top + 5), sys(SystemColor::ButtonFace));
    EXPECT_EQ(image.pixelColor(w - 3, top + 5), sys(SystemColor::ButtonShadow));
    EXPECT_NE(image.pixelColor(left + 4, mid), sys(SystemColor::ButtonText));
    // Row 0 now covers left + 5 to left + 11 and the tip is at left + 8, one pixel right of the
    // raised arrow. The rows still start at mid, so there is no move downwards.
    EXPECT_EQ(image.pixelColor(left + 5, mid), sys(SystemColor::ButtonText));
    EXPECT_EQ(image.pixelColor(left + 11, mid), sys(SystemColor::ButtonText));
    EXPECT_EQ(image.pixelColor(left + 8, mid + 3), sys(SystemColor::ButtonText));

    // Dragging off the button raises it; coming back presses it again.
    QTest::mouseMove(box, QPoint(10, h / 2));
    EXPECT_EQ(face().pixelColor(left, top + 5), sys(SystemColor::Light3D));
    QTest::mouseMove(box, QPoint(w - 10, h / 2));
    EXPECT_EQ(face().pixelColor(left, top + 5), sys(SystemColor::ButtonShadow));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(w - 10, h / 2));
    EXPECT_EQ(face().pixelColor(left, top + 5), sys(SystemColor::Light3D));
}

TEST_F(Face, TheNameIsDrawnRightOfTheSwatchInTheTextColour)
{
    box->setForeColor(0x0000FF); // red text
    const QImage image = face();
    bool found = false;
    for (int y = 4; y < h - 3 && !found; ++y) {
        // Smoothed glyph edges blend with the background, so a mostly red pixel is enough here.
        // The search stops at the first hit.
        for (int x = h - 1; x < w - 20 && !found; ++x)
            found = image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 80;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(box->ForeColor(), 0x0000FF);
    // Nothing of the text's colour left of where the text starts.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < h - 1; ++x)
            EXPECT_FALSE(image.pixelColor(x, y) == QColor(255, 0, 0)) << x << "," << y;
    }
    // With the top bit set, the value names a system colour instead of holding parts. The text is
    // then no longer red, so the picture must differ.
    box->setForeColor(qint32(0x80000012u));
    EXPECT_FALSE(face() == image);
}

TEST_F(Face, FocusedTheFaceIsHighlighted)
{
    showHost();
    host.activateWindow();
    // Activation is up to the window system and takes time, and a widget has the focus only in an
    // active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    const QImage image = face();
    const QColor highlight = sys(SystemColor::Highlight);
    EXPECT_EQ(image.pixelColor(3, 3), highlight);
    // The highlight fills columns 3 to w - 20 and rows 3 to h - 4, which leaves a one-pixel border
    // of the window colour inside the black frame.
    EXPECT_EQ(image.pixelColor(w - 20, h - 4), highlight);
    EXPECT_EQ(image.pixelColor(h, h / 2 + 5), image.pixelColor(h, h - 4)); // behind the text
    EXPECT_EQ(image.pixelColor(w - 19, 2), sys(SystemColor::Window));
    EXPECT_EQ(image.pixelColor(3, h - 3), sys(SystemColor::Window));
    EXPECT_EQ(image.pixelColor(h / 2, h / 2), QColor(128, 128, 255)); // the swatch over it
    bool highlightText = false;
    for (int y = 4; y < h - 4; ++y) {
        // An exact match is asked for, so at least one pixel must be covered fully by the text.
        for (int x = h - 1; x < w - 20; ++x)
            highlightText |= image.pixelColor(x, y) == sys(SystemColor::HighlightText);
    }
    EXPECT_TRUE(highlightText);
}

TEST_F(Face, TheSmallestBoxStillHasItsDropButton)
{
    box->resize(20, h);
    // w still holds the width from SetUp, so the positions below are counted from 35: the button
    // covers columns 17 to 32.
    ASSERT_EQ(box->width(), 35);
    const QImage image = face();
    EXPECT_EQ(image.pixelColor(35 - 18, 7), sys(SystemColor::Light3D));
    EXPECT_EQ(image.pixelColor(35 - 3, 7), sys(SystemColor::DarkShadow3D));
}

TEST_F(Face, BackColourFillsTheFace)
{
    box->setBackColor(0x00FFFF); // yellow
    // Pixel (2, 2) is the first one inside the black frame, clear of the swatch and the text.
    EXPECT_EQ(face().pixelColor(2, 2), QColor(255, 255, 0));
    box->setBackColor(qint32(0x8000000Fu));
    EXPECT_EQ(face().pixelColor(2, 2), sys(SystemColor::ButtonFace));
}
