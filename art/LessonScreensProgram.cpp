/*
 * Paints the main window with its calendar or journal, and close-up pictures of its parts such as
 * day cells, menus, button strips, tables and charts. The whole window is built in a fixed 420 x
 * 300 space, where mainWindowDesign stacks the menu, side column, statistics and chosen work area
 * before scaledDesign fits it to the picture. The close-ups are painted straight at the picture's
 * size, but they call the same tile, box and day cell helpers and read the same sample arrays, so
 * a change to either shows in both. Several arrays are indexed by enum values or day numbers, so
 * their order is part of the contract.
 */
#include "art/LessonScreens.h"

#include "art/ArtStyle.h"
#include "art/LessonSamples.h"
#include "art/Motifs.h"
#include "art/ScreenKit.h"

#include <QPolygonF>

#include <algorithm>

// The main window and the working windows shown in it.
namespace art::lessonscreens {

namespace st = art::style;
namespace sk = art::screens;
using namespace art::samples;

namespace {

// The main window is laid out at 420 x 300 and scaled to each picture.
constexpr QSizeF MainDesign(420, 300);
// These edges split the design into bands: menu from 16 to 30, statistics from 30 to 74, work area
// from 74 down, with the side column left of 62. calendarArea and journalArea also use plain
// numbers chosen for these edges, such as 70 and 78 for the first button, so changing a constant
// alone doesn't move everything.
constexpr double NavWidth = 62;
constexpr double StatsTop = 30;
constexpr double DataTop = 74;

// Shared by dayCell and drawDayCell, so that the selected day has the same colour in the calendar
// and in the close-up.
const QColor SelectedDay(0xd6, 0xe8, 0xfa);

QRectF canvas(const QSize& size) { return QRectF(0, 0, size.width(), size.height()); }

using Icon = void (*)(QPainter&, const QRectF&, const QColor&);

// One tile of the side column. The icon is a plain function pointer, so a motif fits only if it
// takes a painter, a rectangle and a single colour; people, which is given two colours further
// down, would not.
struct NavEntry {
    const char* caption;
    Icon icon;
    QColor colour;
};

// The order is relied on twice: mainWindowDesign lights index 0 for the calendar and 1 for the
// journal, and drawNavButton uses the NavButton value as the index. New entries also need the
// count of 6 in navColumn raised.
const NavEntry NavEntries[] = {
    {"Calendar", art::motifs::calendar, st::Teal},  {"Journal", art::motifs::book, st::Teal},
    {"Planner", art::motifs::clipboard, st::Orange}, {"Charts", art::motifs::graph, st::Teal},
    {"Tools", art::motifs::calculator, st::Ink},    {"Links", art::motifs::globe, st::Sky},
};

// Everything inside the tile is a share of its height, so one function serves the small column and
// the larger close-up. For a tile 43 high the icon is about 23.7 square and starts 3.4 down, and
// the caption takes the part from 26.7 to 41.3.
void navTile(QPainter& p, const QRectF& r, const NavEntry& entry, bool lit, int px)
{
    p.setPen(QPen(lit ? st::Teal : st::Cloud.darker(108), 1));
    p.setBrush(lit ? st::Mint : st::Paper);
    // Drawn 1 inside the rectangle, so that the outline, which is centred on its path, stays
    // within the tile.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
    const double side = r.height() * 0.55;
    entry.icon(p, QRectF(r.center().x() - side / 2, r.top() + r.height() * 0.08, side, side), entry.colour);
    sk::text(p, QRectF(r.left(), r.top() + r.height() * 0.62, r.width(), r.height() * 0.34),
             QString::fromLatin1(entry.caption), px, Qt::AlignCenter, st::Ink, true);
}

// The index in lit picks the highlighted tile; a value outside 0 to 5 highlights none. The last
// tile starts at 30 + 3 + 5 * 44.5 = 255.5 and ends at 298.5, so the six just fit above the bottom
// edge at 300.
void navColumn(QPainter& p, int lit)
{
    p.fillRect(QRectF(0, StatsTop, NavWidth, MainDesign.height() - StatsTop), st::Cloud);
    for (int i = 0; i < 6; ++i)
        navTile(p, QRectF(3, StatsTop + 3 + i * 44.5, NavWidth - 6, 43), NavEntries[i], i == lit, 8);
}

// Splits the box by height: the caption gets the top 42 percent and the value the next 55. The
// font sizes come from the caller, because the main window and the wide statistics bar use the
// same figures at different sizes.
void statisticBox(QPainter& p, const QRectF& r, const StatFigure& figure, int captionPx, int valuePx)
{
    sk::panel(p, r, Qt::white);
    sk::text(p, QRectF(r.left(), r.top() + 1, r.width(), r.height() * 0.42), figure.caption, captionPx,
             Qt::AlignCenter, st::Slate, true);
    art::motifs::fittedText(p, QRectF(r.left() + 1, r.top() + r.height() * 0.42, r.width() - 2, r.height() * 0.55),
                            figure.value, valuePx, QFont::Bold, st::Ink);
}

void statisticsFrame(QPainter& p)
{
    const QRectF frame(NavWidth, StatsTop, MainDesign.width() - NavWidth, DataTop - StatsTop);
    p.fillRect(frame, st::Mint);
    sk::panel(p, QRectF(NavWidth + 4, StatsTop + 4, 62, 36), Qt::white);
    art::motifs::people(p, QRectF(NavWidth + 8, StatsTop + 8, 14, 14), st::Teal, st::Orange);
    sk::text(p, QRectF(NavWidth + 6, StatsTop + 22, 58, 16), QStringLiteral("Robin"), 9, Qt::AlignCenter, st::Ink, true);
    const double left = NavWidth + 70;
    // The six boxes share what is left after the profile panel and a right margin of 4: (420 - 132
    // - 4) / 6, about 47.3 each. A box is 2 narrower than its share, which makes the gap between
    // neighbours.
    const double width = (MainDesign.width() - left - 4) / 6;
    for (int i = 0; i < 6; ++i)
        statisticBox(p, QRectF(left + i * width + 1, StatsTop + 4, width - 2, 36), Statistics[i], 6, 10);
}

void menuBar(QPainter& p)
{
    p.fillRect(QRectF(0, 16, MainDesign.width(), 14), st::Cloud);
    double x = 6;
    for (const char* title : {"File", "Profiles", "Edit", "View", "Tools", "Settings", "Help"}) {
        const QString t = QString::fromLatin1(title);
        sk::text(p, QRectF(x, 16, 60, 14), t, 8, Qt::AlignLeft | Qt::AlignVCenter, Qt::black);
        // The title was drawn at size 8, so the same size is set before measuring. With a
        // different size the gaps between titles would no longer be an even 10. The font stays set
        // on the painter after this function returns.
        p.setFont(st::font(8));
        x += QFontMetricsF(p.font()).horizontalAdvance(t) + 10;
    }
}

// --- calendar --------------------------------------------------------------------------------

void dayCell(QPainter& p, const QRectF& r, const CalendarDay& day, double scale, bool selected)
{
    p.fillRect(r, selected ? SelectedDay : QColor(Qt::white));
    // Day number 0 marks a place in the grid without a day. The background is already filled by
    // then, so such a cell shows as an empty white square and not as a block of the border colour
    // behind it.
    if (day.number == 0)
        return;
    // The base font size follows the scale but is cut to a whole number and kept at 4 or more. At
    // scale 1.0 it is 5, with 6 for the day number and 7 for the weight; at 1.45 it is 7, with 8
    // and 9.
    const int small = qMax(4, int(5 * scale));
    sk::text(p, QRectF(r.left() + 2 * scale, r.top() + 1, r.width() / 2, 8 * scale), QString::number(day.number),
             small + int(scale), Qt::AlignLeft | Qt::AlignTop, st::Ink, true);
    // A day can lack any of its figures: an empty text is skipped, and the others keep their
    // places because each has its own band of the cell.
    if (!day.loss.isEmpty())
        sk::text(p, QRectF(r.center().x(), r.top() + 1, r.width() / 2 - 2 * scale, 8 * scale), day.loss, small,
                 Qt::AlignRight | Qt::AlignTop, st::LeafDark, true);
    if (!day.calories.isEmpty())
        sk::text(p, QRectF(r.left(), r.top() + r.height() * 0.34, r.width(), r.height() * 0.28), day.calories, small,
                 Qt::AlignCenter, st::Slate);
    if (!day.weight.isEmpty())
        sk::text(p, QRectF(r.left(), r.top() + r.height() * 0.6, r.width(), r.height() * 0.38), day.weight,
                 small + int(2 * scale), Qt::AlignCenter, Qt::black, true);
}

void calendarArea(QPainter& p)
{
    const double left = NavWidth + 4;
    p.fillRect(QRectF(NavWidth, DataTop, MainDesign.width() - NavWidth, MainDesign.height() - DataTop), st::Paper);
    sk::button(p, QRectF(70, 78, 20, 16), QStringLiteral("<"), 9);
    sk::text(p, QRectF(95, 78, 190, 16), QStringLiteral("June 2025"), 11, Qt::AlignCenter, st::DeepTeal, true);
    sk::button(p, QRectF(290, 78, 20, 16), QStringLiteral(">"), 9);
    sk::button(p, QRectF(318, 78, 42, 16), QStringLiteral("Today"), 8);
    // Seven days of 42 and a week column of 50 take 344, so the grid runs from 66 to 410. Five
    // rows of 30 from 108 end at 258, just above the monthly total at 262.
    const double cell = 42;
    const double gridTop = 98;
    const QStringList names = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Week"};
    for (int c = 0; c < 8; ++c)
        sk::text(p, QRectF(left + c * cell, gridTop, c < 7 ? cell : 50, 10), names.at(c), 7, Qt::AlignCenter, st::Ink,
                 true);
    const double rowsTop = gridTop + 10;
    // The whole grid is filled with the border colour first. Each cell is then painted half a unit
    // in from its edges, and the strips left uncovered become the grid lines, so this fill has to
    // come before the cells.
    p.fillRect(QRectF(left, rowsTop, 7 * cell + 50, 5 * 30), sk::border());
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 7; ++col) {
            // The array is read as five weeks of seven, Sunday first, so it needs 35 entries. June
            // 2025 begins on a Sunday, so day n sits at index n - 1: the 12th is index 11, row 1
            // and column 4, under Thu.
            const CalendarDay& day = JuneDays[row * 7 + col];
            dayCell(p, QRectF(left + col * cell + 0.5, rowsTop + row * 30 + 0.5, cell - 1, 29), day, 1.0,
                    day.number == SelectedDayNumber);
        }
        const QRectF week(left + 7 * cell + 0.5, rowsTop + row * 30 + 0.5, 49, 29);
        p.fillRect(week, st::Mint);
        sk::text(p, week, WeekTotals[row], 8, Qt::AlignCenter, st::DeepTeal, true);
    }
    sk::text(p, QRectF(left, 262, 120, 14), QStringLiteral("Monthly Total: ") + MonthlyTotal, 8, Qt::AlignLeft | Qt::AlignVCenter,
             st::DeepTeal, true);
    sk::text(p, QRectF(left, 280, 60, 14), QStringLiteral("Show Nutrient:"), 7);
    sk::combo(p, QRectF(left + 56, 280, 70, 13), QStringLiteral("Calories"), 7);
    sk::labelledCheck(p, QPointF(250, 282), 9, true, QStringLiteral("Show Daily Loss"), 7);
}

// --- journal ---------------------------------------------------------------------------------

void journalArea(QPainter& p, JournalKind kind)
{
    const bool meals = kind == JournalKind::Meals;
    p.fillRect(QRectF(NavWidth, DataTop, MainDesign.width() - NavWidth, MainDesign.height() - DataTop), st::Paper);
    sk::radio(p, QPointF(68, 80), 9, false, QStringLiteral("View All Dates"), 7);
    sk::radio(p, QPointF(150, 80), 9, true, QStringLiteral("View Single Date"), 7);
    sk::text(p, QRectF(234, 78, 26, 14), QStringLiteral("Date:"), 7);
    sk::field(p, QRectF(260, 78, 70, 14), QStringLiteral("6/12/2025"), 8);
    sk::spinButtons(p, QRectF(332, 78, 12, 14));
    const QRectF page = sk::tabs(p, QRectF(66, 96, 350, 200), {"Meals", "Exercises", "Measurements", "Notes"},
                                 meals ? 0 : 1, 7, 14);
    const QStringList buttons = meals ? QStringList{"New", "Delete", "Print", "More Settings...", "Today's Plan..."}
                                      : QStringList{"New", "Delete", "Print", "Edit Exercises...", "Today's Plan..."};
    // Left edges of the five buttons plus one closing edge, so that lefts[i + 1] exists for the
    // last. A button's width is the distance to the next edge less a gap of 4: the first is 104 -
    // 70 - 4 = 30 wide and the last 306 - 244 - 4 = 58.
    const double lefts[] = {70, 104, 144, 178, 244, 306};
    for (int i = 0; i < 5; ++i)
        sk::button(p, QRectF(lefts[i], page.top() + 4, lefts[i + 1] - lefts[i] - 4, 14), buttons.at(i), 7);
    if (meals) {
        sk::grid(p, QRectF(70, 132, 342, 108), mealsGrid(7, 12, 12));
        // The totals are a separate table, given the same left edge and width as the meals above
        // and set 2 below them.
        sk::grid(p, QRectF(70, 242, 342, 26), mealTotalsGrid(7, 13));
        sk::text(p, QRectF(70, 276, 60, 14), QStringLiteral("Water (cups):"), 7);
        sk::field(p, QRectF(130, 276, 30, 14), QStringLiteral("6"), 8, Qt::AlignCenter);
        sk::spinButtons(p, QRectF(162, 276, 12, 14));
    } else {
        sk::grid(p, QRectF(70, 132, 342, 108), exerciseGrid(7, 12, 12));
        sk::panel(p, QRectF(70, 244, 342, 16), st::Mint);
        sk::text(p, QRectF(74, 244, 336, 16), ExerciseTotalsLine, 7, Qt::AlignLeft | Qt::AlignVCenter, st::DeepTeal, true);
    }
}

// The window covers the whole design and must be painted first. The menu bar starts at 16, the
// same number that is passed to sk::window here. Any view other than the calendar lights the
// Journal tile, and any view that is neither the calendar nor the meals shows the exercises.
void mainWindowDesign(QPainter& p, MainView view)
{
    sk::window(p, QRectF(QPointF(0, 0), MainDesign), QStringLiteral("Trimlog Vexa 2.7"), 16);
    menuBar(p);
    navColumn(p, view == MainView::Calendar ? 0 : 1);
    statisticsFrame(p);
    if (view == MainView::Calendar)
        calendarArea(p);
    else
        journalArea(p, view == MainView::JournalMeals ? JournalKind::Meals : JournalKind::Exercises);
}

// Button captions and their places across a strip of a journal tab.
struct StripButton {
    double left;
    double right;
};
// Places for a picture 480 wide, with 10 between neighbours. buttonStripPlace takes the first left
// edge and the last right edge as the full extent, so the entries must stay in order from left to
// right.
const StripButton StripButtons[] = {{10, 70}, {80, 150}, {160, 220}, {230, 340}, {350, 470}};

} // namespace

void drawMainWindow(QPainter& p, const QSize& size, MainView view)
{
    scaledDesign(p, size, MainDesign, [&] { mainWindowDesign(p, view); });
}

// Enlarges two pieces of the month, one above the other. The index starts at 9, so the top row
// shows the 10th to the 13th and the lower row the 17th to the 20th, both Tuesday to Friday. The
// cells are inset over the border colour, as in the full calendar.
void drawCalendarDays(QPainter& p, const QSize& size)
{
    p.fillRect(canvas(size), sk::border());
    const double w = size.width() / 4.0;
    const double h = size.height() / 2.0;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col)
            dayCell(p, QRectF(col * w + 0.5, row * h + 0.5, w - 1, h - 1), JuneDays[9 + row * 7 + col], 1.45, false);
}

// Here the array is read straight through, six to a row, so it must hold at least 12 entries; the
// weekdays of the calendar grid play no part.
void drawWeighIns(QPainter& p, const QSize& size)
{
    p.fillRect(canvas(size), sk::border());
    const double w = size.width() / 6.0;
    const double h = size.height() / 2.0;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 6; ++col)
            dayCell(p, QRectF(col * w + 0.5, row * h + 0.5, w - 1, h - 1), WeighInDays[row * 6 + col], 1.3, false);
}

// A single day at large size, with fixed positions instead of the shares used by dayCell. The
// centred texts have their middle at 96.5, which suits a picture about 193 wide; only the
// background and border follow the size.
void drawDayCell(QPainter& p, const QSize& size, bool selected)
{
    const QRectF r = canvas(size);
    p.fillRect(r, selected ? SelectedDay : QColor(Qt::white));
    p.setPen(QPen(sk::border(), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(1, 1, -1, -1));
    // Day numbers start at 1 and the array at 0, and the month has no blank cells before the 1st,
    // so one less than the day is its index.
    const CalendarDay& shown = JuneDays[SelectedDayNumber - 1];
    sk::text(p, QRectF(8, 6, 60, 26), QString::number(shown.number), 20, Qt::AlignLeft | Qt::AlignVCenter, st::Ink, true);
    sk::text(p, QRectF(110, 6, 75, 26), shown.loss, 16, Qt::AlignRight | Qt::AlignVCenter, st::LeafDark, true);
    sk::text(p, QRectF(40, 52, 113, 24), shown.calories, 16, Qt::AlignCenter, st::Slate);
    sk::text(p, QRectF(20, 96, 153, 40), shown.weight, 30, Qt::AlignCenter, Qt::black, true);
    if (!selected)
        return;
    // the quick journal button sits on the selected day
    p.setPen(QPen(sk::border(), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(158, 35, 25, 21), 3, 3);
    art::motifs::book(p, QRectF(160, 37, 21, 17), st::Teal);
}

void drawStatisticsBar(QPainter& p, const QSize& size)
{
    p.fillRect(canvas(size), st::Mint);
    const double w = size.width() / 6.0;
    for (int i = 0; i < 6; ++i)
        statisticBox(p, QRectF(i * w + 1, 1, w - 2, size.height() - 2), Statistics[i], 10, 14);
}

// The enum value is used directly as an index into NavEntries, so both must keep the same order.
// The tile is drawn lit and ends 9 short of the right edge, and the hand is painted after it so
// that it lies on top.
void drawNavButton(QPainter& p, const QSize& size, NavButton which)
{
    p.fillRect(canvas(size), st::Cloud);
    navTile(p, QRectF(1, 1, size.width() - 10, size.height() - 2), NavEntries[int(which)], true, 9);
    sk::hand(p, QPointF(size.width() - 14, size.height() * 0.36), 20);
}

void drawButtonPicture(QPainter& p, const QSize& size, const QString& caption)
{
    p.fillRect(canvas(size), sk::face());
    sk::button(p, QRectF(1.5, 1.5, size.width() - 3, size.height() - 3), caption, 11);
}

// The dashes take up positions too, and drawMenu highlights by position: Backup Data is 3 and
// Restore Data is 4. Adding or moving a line above them means changing those numbers.
QStringList fileMenuItems()
{
    return {"Print", "Print Window", "-", "Backup Data...", "Restore Data...", "-", "Program Updates...",
            "Other Tools", "-", "Exit"};
}

void drawMenu(QPainter& p, const QSize& size, MenuPicture which)
{
    p.fillRect(canvas(size), st::Paper);
    const QStringList settings = {"Program Options...", "-", "Foods and Meals...", "Recipes...", "Nutritional Targets...",
                                  "Nutrient Selections...", "-", "Exercises and Activities...", "Links to Web Sites..."};
    const QStringList file = fileMenuItems();
    const QStringList help = {"Trimlog Vexa Help", "Quick Tutorials...", "How To...", "About the Tools...", "-",
                              "About Trimlog Vexa..."};
    // The title in bar at index open is the one whose items are shown, so both must change
    // together: Help is third in its shortened bar, hence 2.
    sk::Menu m;
    m.px = 8;
    switch (which) {
    case MenuPicture::Backup:
    case MenuPicture::Restore:
        m.bar = {"File", "Profiles", "Edit", "View"};
        m.open = 0;
        m.items = file;
        m.px = 7; // the whole menu, down to Exit, within the picture
        m.highlighted = which == MenuPicture::Backup ? 3 : 4;
        break;
    case MenuPicture::Help:
        m.bar = {"Tools", "Settings", "Help"};
        m.open = 2;
        m.items = help;
        m.highlighted = 0;
        break;
    default: {
        m.bar = {"View", "Tools", "Settings", "Help"};
        m.open = 2;
        m.items = settings;
        // Indexed by the enum value, which gives the first six values of MenuPicture their line in
        // the settings list; the third, for example, gets 3, Recipes. A value of 6 or more has no
        // entry here and must have its own case above.
        const int items[] = {0, 2, 3, 7, 4, 5};
        m.highlighted = items[int(which)];
        break;
    }
    }
    sk::menu(p, QRectF(0, 0, size.width(), size.height()), m);
}

void drawJournalTabGrid(QPainter& p, const QSize& size)
{
    p.fillRect(canvas(size), st::Paper);
    const QRectF page = sk::tabs(p, QRectF(1, 1, size.width() - 2, size.height() - 2),
                                 {"Meals", "Exercises", "Measurements", "Notes"}, 0, 8, 14);
    double x = page.left() + 4;
    for (const char* caption : {"New", "Delete", "Print", "Today's Plan..."}) {
        const QString c = QString::fromLatin1(caption);
        // The width is estimated from the number of characters, not measured: "New" gives 3 * 5.2
        // + 12 = 27.6 and "Today's Plan..." gives 90. With the gaps, the four buttons end about
        // 215 to the right of the page edge, so the picture has to be wider than that.
        const double w = c.size() * 5.2 + 12;
        sk::button(p, QRectF(x, page.top() + 3, w, 13), c, 7);
        x += w + 4;
    }
    const sk::Grid g = mealsGrid(6, 11, 11, false);
    sk::grid(p, QRectF(page.left() + 4, page.top() + 20, page.width() - 8, page.height() - 24), g);
}

void drawPlannerGrid(QPainter& p, const QSize& size)
{
    p.fillRect(canvas(size), st::Paper);
    const QRectF page = sk::tabs(p, QRectF(1, 1, size.width() - 2, size.height() - 2),
                                 {"Planned Meals", "Planned Exercises"}, 0, 8, 14);
    sk::Grid g;
    g.headers = {"Date", "Meal Type", "Food Description", "Calories"};
    g.widths = {1.0, 1.1, 2.4, 0.9};
    // Each sample row has to supply the four values in the order of the headers above.
    g.rows = PlannedMealRows;
    g.px = 7;
    g.headerHeight = 11;
    g.rowHeight = 11;
    sk::grid(p, page.adjusted(4, 4, -4, -4), g);
}

// The strip is laid out for a picture 480 wide and narrowed to fit a smaller one, so the last
// button is never cut off.
QRectF buttonStripPlace(int button, const QSize& size)
{
    // A button number out of range is pulled to the nearest end: -1 gives the first place and 9
    // the last.
    const StripButton& place = StripButtons[qBound(0, button, 4)];
    // The scale is the width less a margin of 10 on each side, over the strip's 460, and stops at
    // 1 so that a wide picture doesn't stretch the buttons. At 250 wide it is 230 / 460 = 0.5: the
    // last button starts at 180 and ends at 240. Top and height are not scaled.
    const double scale = std::min(1.0, (size.width() - 2 * StripButtons[0].left) / double(StripButtons[4].right - StripButtons[0].left));
    const double left = StripButtons[0].left + (place.left - StripButtons[0].left) * scale;
    return QRectF(left, 10, (place.right - place.left) * scale, 24);
}

void drawButtonStrip(QPainter& p, const QSize& size, JournalKind kind)
{
    p.fillRect(canvas(size), sk::face());
    const QStringList captions = kind == JournalKind::Meals
        ? QStringList{"New", "Delete", "Print", "More Settings...", "Today's Plan..."}
        : QStringList{"New", "Delete", "Print", "Edit Exercises...", "Today's Plan..."};
    for (int i = 0; i < 5; ++i)
        sk::button(p, buttonStripPlace(i, size), captions.at(i), 12);
    sk::Grid g = kind == JournalKind::Meals ? mealsGrid(11, 18, 17) : exerciseGrid(11, 18, 17);
    // Keeps at most two rows, enough to show what the buttons act on. The grid is a local copy
    // here, so the shared samples keep all their rows.
    g.rows = g.rows.mid(0, 2);
    sk::grid(p, QRectF(4, 50, size.width() - 8, size.height() - 52), g);
}

void drawJournalRows(QPainter& p, const QSize& size, JournalKind kind)
{
    p.fillRect(canvas(size), Qt::white);
    sk::Grid g = kind == JournalKind::Meals ? mealsGrid(8, 12, 13) : exerciseGrid(8, 12, 13);
    g.selectedRow = 2;
    sk::grid(p, QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), g);
}

// Fills a tall, narrow picture with two columns and then paints an open editor over the row at
// index 3, so at least four rows are needed. The meals use the first two cells of each sample row;
// the exercises repeat the sample list under five dates to get enough rows.
void drawTallGrid(QPainter& p, const QSize& size, JournalKind kind)
{
    p.fillRect(canvas(size), Qt::white);
    sk::Grid g;
    if (kind == JournalKind::Meals) {
        g.headers = {"Meal Type", "Food Description"};
        for (const QStringList& row : MealRows + MoreMealRows)
            g.rows << QStringList{row.at(0), row.at(1)};
    } else {
        g.headers = {"Date", "Exercise Description"};
        for (const char* date : {"6/12/25", "6/13/25", "6/14/25", "6/15/25", "6/16/25"})
            for (const QStringList& row : ExerciseRows)
                g.rows << QStringList{QString::fromLatin1(date), row.at(0)};
    }
    g.widths = {0.9, 2.0};
    g.px = 10;
    g.headerHeight = 20;
    g.rowHeight = 20;
    g.selectedRow = 1;
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    sk::grid(p, r, g);
    // the cell being edited shows its drop-down button, and the list it opens
    const double colWidth = r.width() * 0.9 / 2.9;
    // The editor's place is worked out again from the grid's settings: a header of 20 and three
    // rows of 20 put it at 80.5, and the first column is 0.9 / 2.9 of the width, 90 for a grid 290
    // wide. If the widths or heights above change, these numbers must change too.
    const double top = r.top() + 20 + 3 * 20;
    if (kind == JournalKind::Meals) {
        sk::combo(p, QRectF(r.left() + 1, top, colWidth, 20), g.rows.at(3).at(0), 10);
        const QStringList types = {"Breakfast", "Lunch", "Dinner", "Snack"};
        // The list is tall enough for four lines of 16 and a border of 1 on each side, 66 in all.
        // It is painted after the grid, so it covers the rows beneath it as an open drop-down
        // would.
        const QRectF list(r.left() + 1, top + 20, colWidth + 30, types.size() * 16 + 2);
        sk::panel(p, list, Qt::white);
        for (int i = 0; i < types.size(); ++i) {
            const QRectF item(list.left() + 1, list.top() + 1 + i * 16, list.width() - 2, 16);
            if (i == 1)
                p.fillRect(item, st::Sky);
            sk::text(p, item.adjusted(3, 0, 0, 0), types.at(i), 10, Qt::AlignLeft | Qt::AlignVCenter,
                     i == 1 ? QColor(Qt::white) : QColor(Qt::black));
        }
    } else {
        const QRectF cell(r.left() + colWidth + 1, top, r.width() - colWidth - 2, 20);
        sk::combo(p, cell, g.rows.at(3).at(1), 10);
    }
}

// Stacks the meals, their totals and a hint line at fixed heights, so only the width follows the
// picture. The hint ends at 172, which is the least height that shows all of it.
void drawJournalTargets(QPainter& p, const QSize& size)
{
    p.fillRect(canvas(size), st::Paper);
    sk::grid(p, QRectF(4, 4, size.width() - 8, 122), mealsGrid(8, 14, 14, false));
    sk::grid(p, QRectF(4, 128, size.width() - 8, 34), mealTotalsGrid(8, 16, false));
    sk::text(p, QRectF(4, 160, size.width() - 8, 12), QStringLiteral("Click the targets row to change the targets"), 7,
             Qt::AlignRight | Qt::AlignVCenter, st::Slate);
}

void drawWeightChart(QPainter& p, const QSize& size)
{
    p.fillRect(canvas(size), Qt::white);
    sk::text(p, QRectF(0, 1, size.width(), 12), QStringLiteral("Weight (Lbs)"), 9, Qt::AlignCenter, st::Ink, true);
    // The margins hold the labels: 30 on the left for the weights, 16 above for the title and 14
    // below for the months.
    const QRectF plot(30, 16, size.width() - 38, size.height() - 30);
    p.setPen(QPen(sk::border(), 1));
    // The four lines stand for 190, 185, 180 and 175, a span of 15. The curve uses the same 190
    // and 15, so both places must change together.
    for (int i = 0; i <= 3; ++i) {
        const double y = plot.top() + i * plot.height() / 3;
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        sk::text(p, QRectF(0, y - 6, 27, 12), QString::number(190 - i * 5), 7, Qt::AlignRight | Qt::AlignVCenter, st::Slate);
    }
    const double weights[] = {188.5, 187.9, 186.8, 186.9, 185.6, 184.7, 184.9, 183.6, 182.8, 182.4, 181.5, 180.6};
    QPolygonF line;
    // Twelve points make eleven steps, spread between margins of 6. The height falls as the weight
    // drops below 190: 188.5 lies 1.5 / 15, a tenth of the way down, and 180.6 about 63 percent.
    for (int i = 0; i < 12; ++i)
        line << QPointF(plot.left() + 6 + i * (plot.width() - 12) / 11, plot.top() + (190 - weights[i]) / 15 * plot.height());
    p.setPen(QPen(st::Teal, 2));
    p.drawPolyline(line);
    p.setPen(Qt::NoPen);
    p.setBrush(st::DeepTeal);
    // The dots come after the line so that they cover it at each weight, and without a pen they
    // are plain filled circles.
    for (const QPointF& pt : line)
        p.drawEllipse(pt, 2, 2);
    const QStringList months = {"Apr", "May", "Jun"};
    for (int i = 0; i < 3; ++i)
        sk::text(p, QRectF(plot.left() + i * plot.width() / 3, plot.bottom() + 1, plot.width() / 3, 12), months.at(i), 7,
                 Qt::AlignCenter, st::Slate);
}

void drawCaloricNeeds(QPainter& p, const QSize& size)
{
    p.fillRect(canvas(size), sk::face());
    sk::text(p, QRectF(6, 2, 200, 14), QStringLiteral("Your Activity Level"), 9, Qt::AlignLeft | Qt::AlignVCenter,
             st::DeepTeal, true);
    const QStringList levels = {"Sedentary (little or no exercise)", "Lightly Active (1-3 days a week)",
                                "Moderately Active (3-5 days a week)", "Very Active (6-7 days a week)",
                                "Extremely Active (hard daily exercise)"};
    // The five choices are 13 apart, so the last ends at 19 + 52 + 9 = 80, above the result panel
    // at 85. Only index 2, the moderate level, is chosen.
    for (int i = 0; i < levels.size(); ++i)
        sk::radio(p, QPointF(8, 19 + i * 13), 9, i == 2, levels.at(i), 8);
    sk::panel(p, QRectF(6, 85, size.width() - 12, 11), st::Mint);
    sk::text(p, QRectF(8, 85, size.width() - 16, 11), QStringLiteral("Calories per day to maintain weight: 2,150"), 7,
             Qt::AlignLeft | Qt::AlignVCenter, st::DeepTeal, true);
}

void drawLinksList(QPainter& p, const QSize& size)
{
    p.fillRect(canvas(size), st::Paper);
    sk::text(p, QRectF(0, 1, size.width(), 14), QStringLiteral("Click on a Web Site Below"), 10, Qt::AlignCenter,
             st::DeepTeal, true);
    const QRectF list(4, 17, size.width() - 8, size.height() - 21);
    sk::panel(p, list, Qt::white);
    const QStringList sites = {"Healthy recipes", "Nutrition facts and labels", "Walking and running plans",
                               "Strength training basics", "Weight-loss support forum", "My favorite cooking blog"};
    // Each line is 13 high, so the six need 78 plus 2 at the top, which a picture at least 101
    // high can hold inside the panel. The text begins 13 in, leaving 4 after the globe.
    for (int i = 0; i < sites.size(); ++i) {
        const QRectF line(list.left() + 4, list.top() + 2 + i * 13, list.width() - 8, 13);
        art::motifs::globe(p, QRectF(line.left(), line.top() + 2, 9, 9), st::Sky);
        sk::text(p, line.adjusted(13, 0, 0, 0), sites.at(i), 8, Qt::AlignLeft | Qt::AlignVCenter, st::Sky);
    }
}

} // namespace art::lessonscreens
