/*
 * Paints still pictures of a journal program's entry windows and its display options, with sample
 * values in the fields and tables; no control reacts to input and no state is kept between calls.
 * The food, exercise and quick journal windows are laid out by helpers in fixed design units, and
 * their public functions pass those helpers to scaledDesign with the matching design size. The
 * planned-items and options windows skip that step and work in the picture's own size, measuring
 * from the client area and the right and bottom edges. In each window the frame is painted first
 * and the contents over it.
 */
#include "art/LessonScreens.h"

#include "art/ArtStyle.h"
#include "art/LessonSamples.h"
#include "art/ScreenKit.h"

// The windows in which the journal's entries are made, and the program options' display tab.
namespace art::lessonscreens {

namespace st = art::style;
namespace sk = art::screens;
using namespace art::samples;

namespace {

// Design sizes of the three windows that go through scaledDesign. The positions in the helpers
// below assume them: the Cancel button of the food window ends at 252 + 50 = 302 across and 218 +
// 14 = 232 down, just inside 308 x 234, so a smaller size here means moving those parts too.
constexpr QSizeF AddFoodDesign(308, 234);
constexpr QSizeF AddExerciseDesign(308, 260);
constexpr QSizeF QuickJournalDesign(302, 130);

using sk::label;

// Both tabs of the food window come from here. The date row, the column setup, the >> button and
// the bottom rows are common to them; searchTab picks the active tab, the sample rows and the
// controls above the table.
void addFoodDesign(QPainter& p, bool searchTab)
{
    sk::window(p, QRectF(QPointF(0, 0), AddFoodDesign), QStringLiteral("Add Food or Meal"));
    label(p, QRectF(6, 18, 32, 14), QStringLiteral("Date:"));
    sk::field(p, QRectF(38, 18, 72, 14), QStringLiteral("6/12/2025"), 8);
    label(p, QRectF(120, 18, 50, 14), QStringLiteral("Meal Type:"));
    sk::combo(p, QRectF(170, 18, 80, 14), QStringLiteral("Lunch"), 8);
    // The index follows the order of the captions: 0 shows the groups and 1 the search. The
    // returned page area places the search row, while the other branch uses fixed positions, so
    // moving the tabs means moving those by hand.
    const QRectF page = sk::tabs(p, QRectF(4, 36, 300, 150), {"Food Groups / Lists", "Search by Name"},
                                 searchTab ? 1 : 0, 8, 14);
    sk::Grid list;
    list.headers = {"Food Description", "Calories", "Fat", "Carbs"};
    // The widths are shares of the table's width, one for each header, not design units. They add
    // up to 4.7, so in a table 264 wide the description takes 264 * 2.6 / 4.7, about 146.
    list.widths = {2.6, 0.8, 0.6, 0.7};
    list.px = 7;
    list.headerHeight = 11;
    list.rowHeight = 10.5;
    if (searchTab) {
        label(p, QRectF(8, page.top() + 6, 50, 14), QStringLiteral("Search for:"));
        sk::field(p, QRectF(60, page.top() + 6, 170, 14), QStringLiteral("muffin"), 8);
        sk::button(p, QRectF(236, page.top() + 6, 64, 14), QStringLiteral("Search"), 8);
        list.rows = {{"Muffin, blueberry", "313", "7.3", "54"},   {"Muffin, bran", "305", "8.4", "54"},
                     {"Muffin, corn", "345", "9.5", "57"},        {"Muffin, English, plain", "134", "1", "26"},
                     {"Muffin, English, wheat", "127", "1.1", "26"}, {"Muffin, oat bran", "270", "7.4", "48"},
                     {"Muffin, chocolate chip", "404", "19", "53"}, {"Muffin, banana nut", "384", "16", "54"}};
        list.selectedRow = 0;
        // Eight rows of 10.5 under a header of 11 need 95 units, which the height of 104 covers.
        sk::grid(p, QRectF(6, 76, 264, 104), list);
    } else {
        label(p, QRectF(6, 54, 46, 12), QStringLiteral("Food List:"), 7);
        sk::combo(p, QRectF(52, 53, 94, 13), QStringLiteral("Pre-Loaded Foods"), 7);
        label(p, QRectF(150, 54, 56, 12), QStringLiteral("Food Group:"), 7);
        sk::combo(p, QRectF(206, 53, 96, 13), QStringLiteral("All Food Groups"), 7);
        label(p, QRectF(150, 70, 56, 12), QStringLiteral("Sort By:"), 7);
        sk::combo(p, QRectF(206, 69, 96, 13), QStringLiteral("Description"), 7);
        list.rows = {{"Apple, raw, medium", "95", "0.3", "25"},   {"Apricots, dried", "241", "0.5", "63"},
                     {"Bagel, plain", "245", "1.5", "48"},        {"Banana, medium", "105", "0.4", "27"},
                     {"Beans, black, boiled", "227", "0.9", "41"}, {"Bread, whole wheat", "69", "0.9", "12"},
                     {"Broccoli, steamed", "55", "0.6", "11"},   {"Brown rice, 1 cup", "216", "1.8", "45"}};
        // Counting from 0, row 3 is the banana. A food added above it would move the highlight to
        // another row.
        list.selectedRow = 3;
        sk::grid(p, QRectF(6, 86, 264, 94), list);
        // the letter bar
        sk::button(p, QRectF(6, 182, 24, 12), QStringLiteral("A-Z"), 7, true);
        // The letters share the space from 34, just right of the A-Z button, to 302. Each gets 268
        // / 26, about 10.3 units, so Z starts near 291.7 and ends at 302, level with the combos
        // above.
        const double step = (302 - 34) / 26.0;
        for (int i = 0; i < 26; ++i)
            sk::text(p, QRectF(34 + i * step, 182, step, 12), QString(QChar('A' + i)), 7, Qt::AlignCenter, st::Sky, true);
    }
    // The tables of both tabs stop at 6 + 264 = 270, which leaves this button the free strip from
    // 274 to 302.
    sk::button(p, QRectF(274, 120, 28, 20), QStringLiteral(">>"), 9, true);
    label(p, QRectF(6, 200, 46, 14), QStringLiteral("Servings:"));
    sk::field(p, QRectF(52, 200, 44, 14), QStringLiteral("1.5"), 8, Qt::AlignRight | Qt::AlignVCenter);
    sk::button(p, QRectF(98, 200, 14, 14), QStringLiteral("..."), 8);
    sk::button(p, QRectF(120, 218, 70, 14), QStringLiteral("New Food..."), 8);
    sk::button(p, QRectF(200, 218, 48, 14), QStringLiteral("OK"), 8);
    sk::button(p, QRectF(252, 218, 50, 14), QStringLiteral("Cancel"), 8);
}

void addExerciseDesign(QPainter& p)
{
    sk::window(p, QRectF(QPointF(0, 0), AddExerciseDesign), QStringLiteral("Add Exercise or Workout"));
    label(p, QRectF(6, 18, 32, 14), QStringLiteral("Date:"));
    sk::field(p, QRectF(38, 18, 72, 14), QStringLiteral("6/12/2025"), 8);
    label(p, QRectF(130, 18, 40, 14), QStringLiteral("Minutes:"));
    sk::field(p, QRectF(170, 18, 50, 14), QStringLiteral("30"), 8, Qt::AlignRight | Qt::AlignVCenter);
    sk::Grid list;
    list.headers = {"Exercise Description", "Min", "Pace", "Cal", "Dist/Wt", "Sets", "Reps"};
    list.widths = {2.4, 0.5, 0.8, 0.5, 0.8, 0.5, 0.5};
    // Every row has seven cells to match the headers. A cell that doesn't apply stays an empty
    // string rather than being left out, as with the pace of the bench press, so that the later
    // values keep their columns.
    list.rows = {{"Aerobics, low impact", "30", "Moderate", "170", "", "", ""},
                 {"Basketball, casual", "30", "Moderate", "204", "", "", ""},
                 {"Bench press", "10", "", "45", "95 lb", "3", "10"},
                 {"Cycling, leisurely", "30", "Moderate", "204", "6 mi", "", ""},
                 {"Dancing, social", "30", "Light", "102", "", "", ""},
                 {"Gardening", "30", "Moderate", "136", "", "", ""},
                 {"Jogging, 5 mph", "30", "Steady", "272", "2.5 mi", "", ""},
                 {"Swimming, laps", "30", "Moderate", "238", "", "", ""},
                 {"Walking, 3.5 mph", "30", "Brisk", "140", "1.75 mi", "", ""},
                 {"Yoga", "30", "Light", "85", "", "", ""},
                 {"Yard work", "30", "Moderate", "153", "", "", ""},
                 {"Tennis, doubles", "30", "Moderate", "170", "", "", ""},
                 {"Stair climbing", "15", "Brisk", "136", "", "", ""}};
    list.px = 7;
    list.headerHeight = 12;
    // The height is chosen to fit all the rows: 13 * 11.5 + 12 = 161.5, within the 162 given to
    // the table. One more exercise needs a smaller row height or a taller table, and the checkbox
    // at 206 leaves only 6 units below it.
    list.rowHeight = 11.5;
    // Row 8, counting from 0, is the walking entry.
    list.selectedRow = 8;
    sk::grid(p, QRectF(6, 38, 296, 162), list);
    sk::labelledCheck(p, QPointF(8, 206), 11, true, QStringLiteral("Adjust the calories burned for today's weight"), 8);
    sk::button(p, QRectF(100, 228, 50, 20), QStringLiteral("OK"), 9);
    sk::button(p, QRectF(158, 228, 50, 20), QStringLiteral("Cancel"), 9);
    sk::button(p, QRectF(216, 228, 86, 20), QStringLiteral("New Exercise..."), 9);
}

// The window opens on its first tab, Meals, and takes the rows from the shared sample table, so
// this picture follows any change made to those samples.
void quickJournalDesign(QPainter& p)
{
    sk::window(p, QRectF(QPointF(0, 0), QuickJournalDesign), QStringLiteral("Quick Journal - 6/12/2025"));
    const QRectF page = sk::tabs(p, QRectF(4, 18, 294, 108), {"Meals", "Exercises", "Measurements", "Notes"}, 0, 8, 14);
    sk::button(p, QRectF(page.left() + 4, page.top() + 4, 34, 13), QStringLiteral("New"), 7);
    sk::button(p, QRectF(page.left() + 42, page.top() + 4, 38, 13), QStringLiteral("Delete"), 7);
    sk::button(p, QRectF(page.left() + 84, page.top() + 4, 62, 13), QStringLiteral("Today's Plan..."), 7);
    sk::Grid g = mealsGrid(7, 11, 10.5);
    // The table starts 20 below the top of the page, clear of the buttons that end at 4 + 13 = 17.
    // Taking 24 from the height, the 20 above plus 4, leaves the same margin of 4 at the bottom as
    // at the sides.
    sk::grid(p, QRectF(page.left() + 4, page.top() + 20, page.width() - 8, page.height() - 24), g);
}

} // namespace

void drawQuickJournal(QPainter& p, const QSize& size)
{
    scaledDesign(p, size, QuickJournalDesign, [&] { quickJournalDesign(p); });
}

void drawAddFood(QPainter& p, const QSize& size, bool searchTab)
{
    // The lambda holds p and searchTab by reference, so it may only be run while this call lasts.
    scaledDesign(p, size, AddFoodDesign, [&] { addFoodDesign(p, searchTab); });
}

void drawAddExercise(QPainter& p, const QSize& size)
{
    scaledDesign(p, size, AddExerciseDesign, [&] { addExerciseDesign(p); });
}

// Draws either the planned meals or the planned exercises. There is no design size here: texts and
// rows keep their size in every picture, and only the table and the fields around it stretch or
// move with the width and height.
void drawPlannedWindow(QPainter& p, const QSize& size, JournalKind kind)
{
    const bool meals = kind == JournalKind::Meals;
    const QRectF client = sk::window(p, QRectF(0, 0, size.width(), size.height()),
                                     meals ? QStringLiteral("Today's Planned Meals and Snacks")
                                           : QStringLiteral("Today's Planned Exercises and Workouts"));
    label(p, QRectF(8, client.top() + 6, 30, 14), QStringLiteral("Date:"), 9);
    sk::field(p, QRectF(40, client.top() + 6, 80, 15), QStringLiteral("6/13/2025"), 9);
    sk::text(p, QRectF(8, client.top() + 26, size.width() - 16, 14),
             meals ? QStringLiteral("Tick the meals and foods you ate as planned:")
                   : QStringLiteral("Tick the exercises you did as planned:"),
             9, Qt::AlignLeft | Qt::AlignVCenter, st::DeepTeal, true);
    sk::Grid g;
    if (meals) {
        g.headers = {"", "Meal Type", "Food Description", "Servings"};
        g.widths = {0.35, 1.1, 2.6, 0.8};
        // The first cell of each row is the tick state, 1 for done and 0 for not done. Here the
        // breakfast, the salad and the yogurt are ticked, and the roll and the dinner are not.
        g.rows = {{"1", "Breakfast", "Oat cereal, 1 cup", "1"},   {"1", "Breakfast", "Milk, skim, 1 cup", "1"},
                  {"1", "Lunch", "Garden salad", "1"},           {"0", "Lunch", "Whole wheat roll", "1"},
                  {"1", "Snack", "Yogurt, low fat", "1"},        {"0", "Dinner", "Chicken stir-fry", "1.5"},
                  {"0", "Dinner", "Brown rice, 1 cup", "1"}};
    } else {
        g.headers = {"", "Exercise Description", "Minutes", "Calories"};
        g.widths = {0.35, 2.6, 0.8, 0.8};
        g.rows = {{"1", "Walking, 3.5 mph", "30", "140"}, {"1", "Weight training", "20", "92"},
                  {"0", "Swimming, laps", "30", "238"},   {"0", "Yoga", "30", "85"},
                  {"1", "Stair climbing", "15", "136"},   {"0", "Cycling, leisurely", "25", "170"},
                  {"0", "Gardening", "30", "136"},        {"0", "Tennis, doubles", "45", "255"}};
    }
    // Column 0 holds the 1 and 0 values of both row sets, so it has to stay the first cell if
    // columns are added.
    g.tickColumn = {0};
    g.px = 9;
    g.headerHeight = 15;
    g.rowHeight = 17;
    // The table ends 32 above the bottom edge and the buttons start 26 above it, a gap of 6. In a
    // picture 300 high the table stops at 268 and the buttons run from 274 to 294. The picture
    // must be higher than client.top() + 76, or no height is left for the table.
    const double gridBottom = size.height() - 32;
    sk::grid(p, QRectF(8, client.top() + 44, size.width() - 16, gridBottom - client.top() - 44), g);
    sk::button(p, QRectF(size.width() - 136, size.height() - 26, 60, 20), QStringLiteral("OK"), 10);
    sk::button(p, QRectF(size.width() - 70, size.height() - 26, 60, 20), QStringLiteral("Cancel"), 10);
}

// The order matters: drawOptionsDisplay opens the tab at index 1, which is Display. A caption put
// in before it would show the display options under the wrong tab.
QStringList optionsTabs()
{
    return {"Profiles", "Display", "Charts 1", "Charts 2", "Rewards", "Journal", "Other Settings"};
}

// The Display tab as the window shows it: the calendar options, the sign of a loss, the nutrient
// and the colour schemes.
void drawOptionsDisplay(QPainter& p, const QSize& size)
{
    const QRectF client = sk::window(p, QRectF(0, 0, size.width(), size.height()), QStringLiteral("Program Options"));
    // The height leaves out the 6 above the tabs and 34 below them, so they end 6 above the
    // buttons, which start 28 from the bottom.
    const QRectF page = sk::tabs(p, QRectF(6, client.top() + 6, size.width() - 12, size.height() - client.top() - 40),
                                 optionsTabs(), 1, 7, 14);
    const double left = page.left() + 8;
    sk::text(p, QRectF(left, page.top() + 4, 200, 13), QStringLiteral("Calendar Options:"), 8,
             Qt::AlignLeft | Qt::AlignVCenter, st::DeepTeal, true);
    const char* checks[] = {"On Startup, Open on Today's Date", "Show Daily Weight Loss",
                            "Use Color Codes When Displaying Loss & Gain", "Show Daily Nutrient Totals on the Calendar"};
    // Only the first option is left unticked, through i != 0. The four lines start at 20, 34, 48
    // and 62 below the page top, which keeps the last one clear of the heading at 78.
    for (int i = 0; i < 4; ++i)
        sk::labelledCheck(p, QPointF(left + 4, page.top() + 20 + i * 14), 9, i != 0, QString::fromLatin1(checks[i]), 8);
    sk::text(p, QRectF(left, page.top() + 78, 200, 13), QStringLiteral("When I Lose Weight:"), 8,
             Qt::AlignLeft | Qt::AlignVCenter, st::DeepTeal, true);
    // The two radios are one choice, so exactly one of them is passed true.
    sk::radio(p, QPointF(left + 4, page.top() + 93), 9, true, QStringLiteral("Show Positive Values"), 8);
    sk::radio(p, QPointF(left + 130, page.top() + 93), 9, false, QStringLiteral("Show Negative Values"), 8);
    sk::text(p, QRectF(left, page.top() + 110, 260, 13), QStringLiteral("Default Nutrient to Display:"), 8);
    sk::combo(p, QRectF(left + 4, page.top() + 124, 120, 14), QStringLiteral("Calories"), 8);
    sk::text(p, QRectF(left, page.top() + 144, 200, 13), QStringLiteral("Color Schemes:"), 8,
             Qt::AlignLeft | Qt::AlignVCenter, st::DeepTeal, true);
    sk::text(p, QRectF(left + 4, page.top() + 159, 40, 14), QStringLiteral("Robin:"), 8);
    sk::combo(p, QRectF(left + 44, page.top() + 159, 120, 14), QStringLiteral("Breathtaking Blue"), 8);
    const QColor swatches[] = {QColor(0x2a, 0x6f, 0xc9), QColor(0x7f, 0xb3, 0xea), QColor(0xd6, 0xe8, 0xfa),
                               Qt::white};
    // The swatches begin 8 to the right of the combo, which ends at left + 164. A step of 17 with
    // a width of 14 leaves 3 between them.
    for (int i = 0; i < 4; ++i)
        sk::panel(p, QRectF(left + 172 + i * 17, page.top() + 159, 14, 14), swatches[i]);
    // The three buttons are placed from the right edge in steps of 66, which is 60 for the button
    // and 6 for the gap, so they stay together in the corner at any width.
    sk::button(p, QRectF(size.width() - 202, size.height() - 28, 60, 20), QStringLiteral("OK"), 10);
    sk::button(p, QRectF(size.width() - 136, size.height() - 28, 60, 20), QStringLiteral("Cancel"), 10);
    sk::button(p, QRectF(size.width() - 70, size.height() - 28, 60, 20), QStringLiteral("Help"), 10);
}

} // namespace art::lessonscreens
