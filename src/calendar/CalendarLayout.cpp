#include "calendar/CalendarLayout.h"

#include "core/NumberHelpers.h"

#include <algorithm>

namespace calendar {

TwipsRect scaledRect(const TwipsRect& r, ScaleRule rule, double rW, double rH)
{
    switch (rule) {
    case ScaleRule::Fixed:
        return r;
    case ScaleRule::Position:
        return {r.left / rW, r.top / rH, r.width, r.height};
    case ScaleRule::PositionWidth:
        return {r.left / rW, r.top / rH, r.width / rW, r.height};
    case ScaleRule::TopOnly:
        return {r.left, r.top / rH, r.width, r.height};
    case ScaleRule::All:
        return {r.left / rW, r.top / rH, r.width / rW, r.height / rH};
    }
    return r;
}

double monthButtonFontSize(double heightTwips) { return heightTwips * 0.0213333; }

double headingFontSize(double heightTwips) { return heightTwips * 0.0253968; }

double monthTitleFontSize(double heightTwips) { return heightTwips * 0.031746; }

bool largeCellFonts(double mainWindowHeightTwips) { return mainWindowHeightTwips >= 8000; }

HeaderLayout headerLayout(const HeaderPlaces& p)
{
    const auto R = [](double x) { return double(core::RoundTo15(x)); };
    HeaderLayout h;
    h.prevLeft = R(p.lblDay5Left) + 15;
    h.prevWidth = R(p.lblDay6Left) - R(p.lblDay5Left);
    h.todayLeft = R(p.lblDay6Left) + 15;
    h.todayWidth = R(p.lblDay7Left) - R(p.lblDay6Left);
    h.nextLeft = R(p.lblDay7Left) + 15;
    h.nextWidth = R(p.lblDay7Width) - 15;
    const double grow = R(std::max(0.0, p.monthButtonNeed - std::min({h.prevWidth, h.todayWidth, h.nextWidth})));
    h.prevLeft -= 3 * grow;
    h.todayLeft -= 2 * grow;
    h.nextLeft -= grow;
    h.prevWidth += grow;
    h.todayWidth += grow;
    h.nextWidth += grow;
    h.monthBarWidth = p.lblDay7Left + p.lblDay7Width - p.lblDay1Left;
    h.buttonHeight = R(p.lblDay5Top) - R(p.lblMonthTop) + 15;
    h.panel35Top = p.cboNutrientTop + p.cboNutrientHeight - 30;
    h.panel34Top = h.panel35Top + 15;
    h.nutrientLabelTop = p.cboNutrientTop + 45;
    h.showLossVisible = p.viewAreaWidth >= ShowLossMinimumWidth;
    return h;
}

} // namespace calendar
