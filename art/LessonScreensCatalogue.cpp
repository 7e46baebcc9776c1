#include "art/LessonScreens.h"

#include "art/ArtStyle.h"
#include "art/ScreenKit.h"

// The catalogue's windows: food setup, a new food, nutritional targets, nutrient selections and
// recipe setup.
namespace art::lessonscreens {

namespace st = art::style;
namespace sk = art::screens;

namespace {

constexpr QSizeF FoodSetupDesign(317, 221);
constexpr QSizeF TargetsDesign(320, 196);
constexpr QSizeF RecipeDesign(317, 218);

using sk::label;

struct Food {
    const char* description;
    const char* values;
};

const Food SetupFoods[] = {
    {"Oat cereal, 1 cup (40 g)", "Cal 150   Fat 3   Carbs 27   Prot 5   Fiber 4"},
    {"Granola bar, chewy", "Cal 120   Fat 4.5   Carbs 19   Prot 2   Fiber 1"},
    {"Pancakes, whole wheat, 2", "Cal 184   Fat 5.6   Carbs 26   Prot 7.2   Fiber 2.5"},
    {"Turkey sandwich", "Cal 320   Fat 9   Carbs 34   Prot 24   Fiber 3"},
    {"Vegetable soup, 1 cup", "Cal 160   Fat 3   Carbs 26   Prot 6   Fiber 5"},
    {"Yogurt, low fat, 8 oz", "Cal 154   Fat 3.8   Carbs 17   Prot 13   Fiber 0"},
    {"Chicken stir-fry", "Cal 394   Fat 9.6   Carbs 48   Prot 32   Fiber 4.1"},
    {"Trail mix, 1/4 cup", "Cal 173   Fat 11   Carbs 17   Prot 5   Fiber 2"},
};

void foodSetupDesign(QPainter& p)
{
    sk::window(p, QRectF(QPointF(0, 0), FoodSetupDesign), QStringLiteral("Food Setup"));
    label(p, QRectF(6, 18, 46, 14), QStringLiteral("Food List:"), 7);
    sk::combo(p, QRectF(52, 18, 98, 14), QStringLiteral("My Foods"), 8);
    label(p, QRectF(156, 18, 54, 14), QStringLiteral("Food Group:"), 7);
    sk::combo(p, QRectF(210, 18, 100, 14), QStringLiteral("All Food Groups"), 8);
    const QRectF list(8, 38, 236, 176);
    sk::panel(p, list, Qt::white);
    double y = list.top() + 1;
    for (int i = 0; i < 8 && y + 21 < list.bottom(); ++i) {
        const QRectF top(list.left() + 1, y, list.width() - 2, 11);
        const QRectF bottom(list.left() + 1, y + 11, list.width() - 2, 10);
        if (i == 0)
            p.fillRect(QRectF(top.topLeft(), bottom.bottomRight()), QColor(0xd6, 0xe8, 0xfa));
        sk::text(p, top.adjusted(3, 0, 0, 0), QString::fromLatin1(SetupFoods[i].description), 8,
                 Qt::AlignLeft | Qt::AlignVCenter, Qt::black, true);
        sk::text(p, bottom.adjusted(10, 0, 0, 0), QString::fromLatin1(SetupFoods[i].values), 7,
                 Qt::AlignLeft | Qt::AlignVCenter, st::Slate);
        y += 21.5;
        p.setPen(QPen(sk::border(), 0.6));
        p.drawLine(QPointF(list.left() + 1, y - 0.5), QPointF(list.right() - 1, y - 0.5));
    }
    const char* buttons[] = {"New", "Delete", "All Nutrients...", "Copy Food", "Print Foods", "Recipes...", "Tips..."};
    for (int i = 0; i < 7; ++i)
        sk::button(p, QRectF(250, 40 + i * 18, 60, 15), QString::fromLatin1(buttons[i]), 7);
    sk::button(p, QRectF(250, 196, 60, 18), QStringLiteral("Close"), 8);
}

struct TargetRow {
    const char* nutrient;
    const char* value;
};

const TargetRow TargetsLeft[] = {{"Calories", "1800"},       {"Total Fat (g)", "60"},   {"Sat. Fat (g)", "20"},
                                 {"Cholesterol (mg)", "300"}, {"Sodium (mg)", "2300"},  {"Carbs (g)", "200"},
                                 {"Fiber (g)", "25"},        {"Sugars (g)", "50"}};
const TargetRow TargetsRight[] = {{"Protein (g)", "75"},      {"Calcium (mg)", "1000"},  {"Iron (mg)", "18"},
                                  {"Vitamin C (mg)", "75"},  {"Vitamin A (ug)", "700"}, {"Potassium (mg)", "2600"},
                                  {"Zinc (mg)", "8"},         {"Alcohol (g)", "N"}};

void targetsDesign(QPainter& p)
{
    sk::window(p, QRectF(QPointF(0, 0), TargetsDesign), QStringLiteral("Daily Nutritional Targets"));
    label(p, QRectF(6, 20, 62, 14), QStringLiteral("Target Set:"));
    sk::combo(p, QRectF(70, 20, 150, 14), QStringLiteral("Women 31-50 (Daily Values)"), 7);
    sk::button(p, QRectF(226, 20, 40, 14), QStringLiteral("New"), 8);
    sk::button(p, QRectF(270, 20, 42, 14), QStringLiteral("Delete"), 8);
    sk::panel(p, QRectF(4, 40, 312, 152), Qt::white);
    for (int i = 0; i < 8; ++i) {
        const double y = 44 + i * 18;
        label(p, QRectF(8, y, 90, 14), QString::fromLatin1(TargetsLeft[i].nutrient), 8);
        sk::field(p, QRectF(100, y, 50, 14), QString::fromLatin1(TargetsLeft[i].value), 8, Qt::AlignCenter);
        label(p, QRectF(160, y, 98, 14), QString::fromLatin1(TargetsRight[i].nutrient), 8);
        sk::field(p, QRectF(260, y, 50, 14), QString::fromLatin1(TargetsRight[i].value), 8, Qt::AlignCenter);
    }
}

struct Ingredient {
    const char* food;
    const char* servings;
    const char* calories;
};

const Ingredient Ingredients[] = {
    {"Chicken breast, raw, 4 oz", "4", "480"}, {"Broccoli, chopped, 1 cup", "2", "62"},
    {"Red pepper, sliced, 1 cup", "1", "28"},  {"Brown rice, 1 cup", "4", "864"},
    {"Soy sauce, 1 tbsp", "2", "18"},          {"Canola oil, 1 tbsp", "1", "124"},
};

void recipeDesign(QPainter& p)
{
    sk::window(p, QRectF(QPointF(0, 0), RecipeDesign), QStringLiteral("Recipe Setup"));
    label(p, QRectF(6, 18, 38, 14), QStringLiteral("Recipe:"));
    sk::combo(p, QRectF(44, 18, 146, 14), QStringLiteral("Chicken stir-fry"), 8);
    sk::button(p, QRectF(196, 18, 34, 14), QStringLiteral("New"), 8);
    sk::button(p, QRectF(234, 18, 38, 14), QStringLiteral("Delete"), 8);
    sk::button(p, QRectF(276, 18, 34, 14), QStringLiteral("Copy"), 8);
    label(p, QRectF(6, 36, 38, 14), QStringLiteral("Name:"));
    sk::field(p, QRectF(44, 36, 156, 14), QStringLiteral("Chicken stir-fry"), 8);
    label(p, QRectF(206, 36, 54, 14), QStringLiteral("# Servings:"));
    sk::field(p, QRectF(260, 36, 50, 14), QStringLiteral("4"), 8, Qt::AlignCenter);
    sk::Grid g;
    g.headers = {"Ingredient / Food", "Servings", "Calories"};
    g.widths = {2.8, 0.8, 0.8};
    for (const Ingredient& i : Ingredients)
        g.rows << QStringList{QString::fromLatin1(i.food), QString::fromLatin1(i.servings), QString::fromLatin1(i.calories)};
    g.px = 7;
    g.headerHeight = 12;
    g.rowHeight = 13;
    g.selectedRow = 4;
    sk::grid(p, QRectF(8, 56, 262, 94), g);
    sk::button(p, QRectF(274, 60, 36, 14), QStringLiteral("New"), 8);
    sk::button(p, QRectF(274, 78, 36, 14), QStringLiteral("Delete"), 8);
    sk::text(p, QRectF(8, 154, 240, 12), QStringLiteral("Nutrient Totals for One Serving"), 8,
             Qt::AlignLeft | Qt::AlignVCenter, st::DeepTeal, true);
    sk::Grid totals;
    totals.headers = {"Calories", "Fat", "Carbs", "Protein", "Fiber", "Sodium"};
    totals.widths = {1, 1, 1, 1, 1, 1};
    totals.rows = {{"394", "9.6", "48", "32", "4.1", "412"}};
    totals.px = 8;
    totals.headerHeight = 13;
    totals.rowHeight = 14;
    sk::grid(p, QRectF(8, 168, 302, 29), totals);
    sk::button(p, QRectF(250, 200, 60, 15), QStringLiteral("Close"), 8);
}

struct NutrientField {
    const char* name;
    const char* value;
};

const NutrientField LabelValues[] = {
    {"Calories", "150"},          {"Total Fat (g)", "3"},           {"Saturated Fat (g)", "0.5"},
    {"Trans Fat (g)", "0"},       {"Cholesterol (mg)", "0"},        {"Sodium (mg)", "160"},
    {"Total Carbohydrate (g)", "27"}, {"Dietary Fiber (g)", "4"},   {"Sugars (g)", "6"},
    {"Protein (g)", "5"},
};

// The nutrient fields of the new-food window, with the calories from fat, carbohydrates and
// protein and their shares worked out from the label.
void nutrientFields(QPainter& p, const QRectF& r, int px, double rowHeight)
{
    sk::panel(p, r, sk::face());
    const double labelWidth = r.width() * 0.58;
    double y = r.top() + 4;
    for (const NutrientField& f : LabelValues) {
        sk::text(p, QRectF(r.left() + 6, y, labelWidth, rowHeight - 2), QString::fromLatin1(f.name), px);
        sk::field(p, QRectF(r.left() + labelWidth + 8, y, r.width() * 0.22, rowHeight - 3), QString::fromLatin1(f.value),
                  px, Qt::AlignRight | Qt::AlignVCenter);
        y += rowHeight;
    }
    const char* derived[] = {"Calories from Fat:  27  (18%)", "Calories from Carbs:  108  (72%)",
                             "Calories from Protein:  20  (13%)"};
    for (const char* line : derived) {
        sk::text(p, QRectF(r.left() + 6, y, r.width() - 12, rowHeight - 2), QString::fromLatin1(line), px,
                 Qt::AlignLeft | Qt::AlignVCenter, st::DeepTeal, true);
        y += rowHeight * 0.85;
    }
}

} // namespace

void drawFoodSetup(QPainter& p, const QSize& size)
{
    scaledDesign(p, size, FoodSetupDesign, [&] { foodSetupDesign(p); });
}

void drawTargetsWindow(QPainter& p, const QSize& size)
{
    scaledDesign(p, size, TargetsDesign, [&] { targetsDesign(p); });
}

void drawRecipeSetup(QPainter& p, const QSize& size)
{
    scaledDesign(p, size, RecipeDesign, [&] { recipeDesign(p); });
}

void drawNewFood(QPainter& p, const QSize& size)
{
    const QRectF client = sk::window(p, QRectF(0, 0, size.width(), size.height()), QStringLiteral("New Food or Meal"));
    const double y = client.top() + 4;
    label(p, QRectF(6, y, 56, 13), QStringLiteral("Description:"), 7);
    sk::field(p, QRectF(62, y, size.width() - 68, 13), QStringLiteral("Oat cereal, 1 cup (40 g)"), 8);
    label(p, QRectF(6, y + 17, 56, 13), QStringLiteral("Food Group:"), 7);
    sk::combo(p, QRectF(62, y + 17, 120, 13), QStringLiteral("Breakfast Cereals"), 7);
    label(p, QRectF(188, y + 17, 90, 13), QStringLiteral("List: My Foods"), 7);
    nutrientFields(p, QRectF(6, y + 34, 170, size.height() - y - 40), 7, 10.5);
    sk::button(p, QRectF(184, y + 40, 88, 16), QStringLiteral("Enter % D.V."), 8);
    sk::button(p, QRectF(184, y + 62, 88, 16), QStringLiteral("Calculate Now"), 8);
    sk::button(p, QRectF(184, size.height() - 44, 88, 16), QStringLiteral("OK"), 8);
    sk::button(p, QRectF(184, size.height() - 24, 88, 16), QStringLiteral("Cancel"), 8);
}

void drawNutrientFields(QPainter& p, const QSize& size)
{
    p.fillRect(QRectF(0, 0, size.width(), size.height()), sk::face());
    nutrientFields(p, QRectF(2, 2, size.width() - 4, size.height() - 40), 11, 17.5);
    sk::button(p, QRectF(8, size.height() - 32, 130, 26), QStringLiteral("Enter % D.V."), 12);
    sk::button(p, QRectF(size.width() - 138, size.height() - 32, 130, 26), QStringLiteral("Calculate Now"), 12);
}

void drawNutrientSelections(QPainter& p, const QSize& size)
{
    const QRectF client =
        sk::window(p, QRectF(0, 0, size.width(), size.height()), QStringLiteral("Nutrient Selections"), 13);
    sk::Grid g;
    g.headers = {"#", "Nutrient", "Short", "Tot."};
    g.widths = {0.35, 1.6, 0.8, 0.45};
    g.rows = {{"1", "Calories", "Cal", "1"},     {"2", "Total Fat", "Fat", "1"},   {"3", "Carbohydrates", "Carbs", "1"},
              {"4", "Protein", "Prot", "1"},    {"5", "Fiber", "Fiber", "1"},     {"6", "Sodium", "Sod", "1"},
              {"7", "Sugars", "Sugar", "1"},    {"8", "Saturated Fat", "SatF", "1"}, {"9", "Cholesterol", "Chol", "1"},
              {"10", "Calcium", "Calc", "0"}};
    g.tickColumn = {3};
    g.px = 7;
    g.headerHeight = 12;
    g.rowHeight = 13;
    sk::grid(p, QRectF(4, client.top() + 4, size.width() - 8, 12 + 10 * 13 + 1), g);
    sk::button(p, QRectF(size.width() - 100, size.height() - 20, 44, 16), QStringLiteral("OK"), 8);
    sk::button(p, QRectF(size.width() - 52, size.height() - 20, 48, 16), QStringLiteral("Cancel"), 8);
}

void drawNutrientRow(QPainter& p, const QSize& size)
{
    p.fillRect(QRectF(0, 0, size.width(), size.height()), sk::face());
    const QStringList headings = {"Order", "Nutrient", "Short Name", "Totals"};
    const double lefts[] = {0, 74, 226, 292};
    const double widths[] = {70, 146, 64, 45};
    for (int i = 0; i < 4; ++i)
        // centred over its control, free to reach a little past it
        sk::text(p, QRectF(lefts[i] - 4, 0, widths[i] + 8, 14), headings.at(i), 10, Qt::AlignCenter, st::DeepTeal, true);
    sk::text(p, QRectF(0, 18, 74, 22), QStringLiteral("Nutrient #1"), 11, Qt::AlignLeft | Qt::AlignVCenter, Qt::black, true);
    sk::combo(p, QRectF(74, 18, 146, 22), QStringLiteral("Calories"), 12);
    sk::field(p, QRectF(226, 18, 64, 22), QStringLiteral("Cal"), 12);
    sk::checkBox(p, QRectF(303, 22, 14, 14), true);
}

void drawNutrientList(QPainter& p, const QSize& size)
{
    sk::combo(p, QRectF(0.5, 0.5, size.width() - 1, 17), QStringLiteral("Custom Value 1"), 9);
    const QRectF list(0.5, 18, size.width() - 1, size.height() - 18.5);
    sk::panel(p, list, Qt::white);
    const QStringList items = {"Sugars", "Vitamin A", "Vitamin C", "Vitamin E", "Zinc", "Custom Value 1",
                               "Custom Value 2", "Custom Value 3", "Custom Value 4", "Custom Value 5"};
    const double rowHeight = (list.height() - 2) / items.size();
    for (int i = 0; i < items.size(); ++i) {
        const QRectF row(list.left() + 1, list.top() + 1 + i * rowHeight, list.width() - 12, rowHeight);
        const bool on = i == 5;
        if (on)
            p.fillRect(row, st::Sky);
        sk::text(p, row.adjusted(4, 0, 0, 0), items.at(i), 9, Qt::AlignLeft | Qt::AlignVCenter,
                 on ? QColor(Qt::white) : QColor(Qt::black));
    }
    // the list's scroll bar, scrolled to its end
    p.fillRect(QRectF(list.right() - 10, list.top() + 1, 9, list.height() - 2), st::Cloud);
    p.fillRect(QRectF(list.right() - 9, list.bottom() - 50, 7, 46), sk::border());
}

void drawShortName(QPainter& p, const QSize& size)
{
    sk::field(p, QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), QStringLiteral("Pts"), 12);
}

void drawCatalogueWindows(QPainter& p, const QSize& size)
{
    p.fillRect(QRectF(0, 0, size.width(), size.height()), Qt::white);
    struct Placed {
        QPointF at;
        QSizeF design;
        void (*draw)(QPainter&);
    };
    const Placed windows[] = {
        {QPointF(2, 2), TargetsDesign, targetsDesign},
        {QPointF(30, 27), FoodSetupDesign, foodSetupDesign},
        {QPointF(56, 50), RecipeDesign, recipeDesign},
    };
    const double scale = 0.45;
    for (const Placed& w : windows) {
        p.save();
        p.translate(w.at);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawRect(QRectF(2, 2, w.design.width() * scale, w.design.height() * scale));
        p.scale(scale, scale);
        w.draw(p);
        p.restore();
    }
}

} // namespace art::lessonscreens
