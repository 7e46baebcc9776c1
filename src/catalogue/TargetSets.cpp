#include "catalogue/TargetSets.h"

#include "journal/NutrientCatalogue.h"
#include "platform/Database.h"
#include "platform/Transaction.h"

#include <QCoreApplication>

#include <array>

namespace catalogue {
namespace {

struct TargetBox {
    int nutrientId;
    const char* label;
};

// Food-label order; index 0 unused.
constexpr std::array<TargetBox, TargetBoxes + 1> Boxes{{
    {0, ""},
    {1, "Calories (cal):"},
    {22, "Cal from Fat (cal):"},
    {3, "Total Fat (g):"},
    {16, "Saturated Fat (g):"},
    {18, "Poly Fat (g):"},
    {17, "Mono Fat (g):"},
    {19, "Cholesterol (mg):"},
    {8, "Sodium (mg):"},
    {9, "Potassium (mg):"},
    {2, "Carbs (g):"},
    {5, "Fiber (g):"},
    {20, "Sugar (g):"},
    {4, "Protein (g):"},
    {11, "Vitamin A (IU):"},
    {15, "Vitamin C (mg):"},
    {6, "Calcium (mg):"},
    {7, "Iron (mg):"},
    {12, "Vitamin E (mg):"},
    {13, "Vitamin B6 (mg):"},
    {14, "Vitamin B12 (mg):"},
    {10, "Zinc (mg):"},
    {21, "Alcohol (g):"},
    {26, "Cal from Carb (cal):"},
    {24, "Cal from Protein (cal):"},
    {23, "% Cal from Fat:"},
    {27, "% Cal from Carb:"},
    {25, "% Cal from Protein:"},
    {28, "Custom 1:"},
    {29, "Custom 2:"},
    {30, "Custom 3:"},
    {31, "Custom 4:"},
    {32, "Custom 5:"},
    {33, "Net Carbs* (g):"},
    {34, "Sugar Alc (g):"},
}};

} // namespace

bool isProtectedTargetSet(int targetId)
{
    return (targetId >= 10 && targetId <= 14) || (targetId >= 20 && targetId <= 25) || targetId == 30;
}

int targetBoxNutrientID(int box) { return box >= 1 && box <= TargetBoxes ? Boxes[box].nutrientId : 0; }

QString targetBoxField(int box)
{
    const journal::NutrientColumn* column = journal::nutrientColumn(targetBoxNutrientID(box));
    return column ? QString::fromLatin1(column->fieldName) : QString();
}

QString targetBoxLabel(int box)
{
    return box >= 1 && box <= TargetBoxes ? QCoreApplication::translate("catalogue", Boxes[box].label) : QString();
}

QString targetBoxRefusal(int box, const QString& text)
{
    QString name = targetBoxLabel(box);
    name.chop(1); // the caption's colon
    return journal::targetRefusal(targetBoxNutrientID(box), name, text);
}

bool deleteTargetSet(platform::Database& db, int targetId, platform::DbError* error)
{
    platform::Transaction transaction(db);
    const bool ok =
        db.execute(QStringLiteral("UPDATE people SET NutTargetID = 0 WHERE NutTargetID = ?"), {targetId}) &&
        db.execute(QStringLiteral("DELETE FROM nutrition_targets WHERE TargetID = ?"), {targetId}) &&
        transaction.commit();
    if (!ok && error)
        *error = db.lastError();
    return ok;
}

} // namespace catalogue
