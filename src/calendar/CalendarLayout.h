#pragma once

// The calendar's layout arithmetic in twips: the proportional step that fits the controls to a
// new working area, the font sizes that follow the scaled heights, and the rules that place the
// month buttons over the last three weekday columns.
namespace calendar {

struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// How a control follows the working area. Scaled values are divided by the ratio of the previous
// layout's area to the new one; the others are kept.
enum class ScaleRule {
    Fixed,          // not moved at all
    Position,       // left and top
    PositionWidth,  // left, top and width
    TopOnly,        // top
    All,            // left, top, width and height
};
TwipsRect scaledRect(const TwipsRect& rect, ScaleRule rule, double ratioWidth, double ratioHeight);

// Font sizes (points) that follow a control's height in twips.
double monthButtonFontSize(double heightTwips);
double headingFontSize(double heightTwips);
double monthTitleFontSize(double heightTwips);
// The day cells' small texts are larger once the main window is 8000 twips high or more.
bool largeCellFonts(double mainWindowHeightTwips);

// What the layout rules read, and what they set.
struct HeaderPlaces {
    double lblDay1Left = 0;
    double lblDay5Left = 0;
    double lblDay6Left = 0;
    double lblDay7Left = 0;
    double lblDay7Width = 0;
    double lblDay5Top = 0;
    double lblMonthTop = 0;
    double cboNutrientTop = 0;
    double cboNutrientHeight = 0;
    double viewAreaWidth = 0;
    // The widest month button's caption with its picture and margins; 0 when not known.
    double monthButtonNeed = 0;
};
struct HeaderLayout {
    double prevLeft = 0, prevWidth = 0;
    double todayLeft = 0, todayWidth = 0;
    double nextLeft = 0, nextWidth = 0;
    double buttonHeight = 0; // all three month buttons
    double monthBarWidth = 0;
    double panel35Top = 0, panel34Top = 0;
    double nutrientLabelTop = 0;
    bool showLossVisible = false;
};
// The three month buttons abut over weekday columns 5 to 7, each 15 twips right of its
// heading's snapped left edge, reaching from the title bar to 15 twips below the headings' top;
// the title bar spans the seven headings. Buttons too narrow for their captions all grow by the
// same width to the left, still abutting and ending where the headings end.
HeaderLayout headerLayout(const HeaderPlaces& places);

// The working area's width from which the loss check box has room.
inline constexpr double ShowLossMinimumWidth = 9440;

} // namespace calendar
