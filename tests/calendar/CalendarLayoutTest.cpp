#include <gtest/gtest.h>

#include "calendar/CalendarLayout.h"

using namespace calendar;

namespace {

HeaderPlaces designPlaces()
{
    HeaderPlaces p;
    p.lblDay1Left = 240;
    p.lblDay5Left = 4080;
    p.lblDay6Left = 5040;
    p.lblDay7Left = 6000;
    p.lblDay7Width = 975;
    p.lblDay5Top = 480;
    p.lblMonthTop = 120;
    p.cboNutrientTop = 5100;
    p.cboNutrientHeight = 315;
    p.viewAreaWidth = 8085;
    return p;
}

} // namespace

TEST(CalendarLayout, RulesReproduceTheDesign)
{
    const HeaderLayout h = headerLayout(designPlaces());
    EXPECT_EQ(h.prevLeft, 4095);
    EXPECT_EQ(h.todayLeft, 5055);
    EXPECT_EQ(h.nextLeft, 6015);
    EXPECT_EQ(h.prevWidth, 960);
    EXPECT_EQ(h.todayWidth, 960);
    EXPECT_EQ(h.nextWidth, 960);
    EXPECT_EQ(h.buttonHeight, 375);
    EXPECT_EQ(h.monthBarWidth, 6735);
    EXPECT_EQ(h.panel35Top, 5385);
    EXPECT_EQ(h.panel34Top, 5400);
    EXPECT_EQ(h.nutrientLabelTop, 5145);
}

TEST(CalendarLayout, MonthButtonsSnapToFifteens)
{
    HeaderPlaces p = designPlaces();
    p.lblDay5Left = 4088;
    EXPECT_EQ(headerLayout(p).prevLeft, 4110);
    p.lblDay5Left = 4087;
    EXPECT_EQ(headerLayout(p).prevLeft, 4095);
}

TEST(CalendarLayout, LossBoxNeedsRoom)
{
    HeaderPlaces p = designPlaces();
    p.viewAreaWidth = 9440;
    EXPECT_TRUE(headerLayout(p).showLossVisible);
    p.viewAreaWidth = 9439;
    EXPECT_FALSE(headerLayout(p).showLossVisible);
}

TEST(CalendarLayout, ScaleRules)
{
    const TwipsRect r{1000, 2000, 300, 400};
    const double rW = 0.5, rH = 0.25;
    auto same = [](const TwipsRect& a, const TwipsRect& b) {
        return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
    };
    EXPECT_TRUE(same(scaledRect(r, ScaleRule::Fixed, rW, rH), r));
    EXPECT_TRUE(same(scaledRect(r, ScaleRule::Position, rW, rH), {2000, 8000, 300, 400}));
    EXPECT_TRUE(same(scaledRect(r, ScaleRule::PositionWidth, rW, rH), {2000, 8000, 600, 400}));
    EXPECT_TRUE(same(scaledRect(r, ScaleRule::TopOnly, rW, rH), {1000, 8000, 300, 400}));
    EXPECT_TRUE(same(scaledRect(r, ScaleRule::All, rW, rH), {2000, 8000, 600, 1600}));
}

TEST(CalendarLayout, FontsFollowHeights)
{
    EXPECT_NEAR(monthButtonFontSize(375), 8.0, 0.001);
    EXPECT_NEAR(headingFontSize(315), 8.0, 0.001);
    EXPECT_NEAR(monthTitleFontSize(315), 10.0, 0.001);
    EXPECT_TRUE(largeCellFonts(8000));
    EXPECT_FALSE(largeCellFonts(7999));
}

TEST(CalendarLayout, MonthButtonsTooNarrowForTheirCaptionsGrowToTheLeft)
{
    HeaderPlaces p = designPlaces();
    p.monthButtonNeed = 900; // they fit: the design stays
    EXPECT_EQ(headerLayout(p).prevLeft, 4095);
    EXPECT_EQ(headerLayout(p).prevWidth, 960);
    p.monthButtonNeed = 1080;
    const HeaderLayout h = headerLayout(p);
    EXPECT_EQ(h.prevWidth, 1080);
    EXPECT_EQ(h.todayWidth, 1080);
    EXPECT_EQ(h.nextWidth, 1080);
    EXPECT_EQ(h.prevLeft + h.prevWidth, h.todayLeft) << "still abutting";
    EXPECT_EQ(h.todayLeft + h.todayWidth, h.nextLeft);
    EXPECT_EQ(h.nextLeft + h.nextWidth, 6015 + 960) << "ending where the headings end";
}
