#include "entry/RowLayouts.h"

#include "core/NumberHelpers.h"
#include "core/SaveError.h"
#include "entry/FoodLabelOrder.h"
#include "entry/ViewRules.h"
#include "journal/NutrientCatalogue.h"
#include "profiles/PasswordHash.h"
#include "units/NumberText.h"

namespace entry {
namespace {

// Buffer elements 2 to 36 hold the food-label boxes 1 to 35.
constexpr int FirstNutrientElement = 2;

bool isEmptyValue(const QVariant& value)
{
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

void addNutrients(NewRow& row, const AddRecBuffer& values, bool emptyIsNoTarget)
{
    for (int box = 1; box <= FoodLabelBoxes; ++box) {
        const QString field = foodLabelField(box);
        const QVariant& value = values[FirstNutrientElement + box - 1];
        if (emptyIsNoTarget && isEmptyValue(value))
            row.set(field, QVariant());
        else
            row.set(field, formattedNutrient(value, field));
    }
}

void journalRow(NewRow& row, const LayoutContext& context)
{
    row.personId = context.personId;
    row.set(QStringLiteral("PersonID"), context.personId);
}

void noteRow(NewRow& row, const AddRecBuffer& v, const LayoutContext& context)
{
    journalRow(row, context);
    row.set(QStringLiteral("ThisDate"), v[0]);
    row.set(QStringLiteral("Notes"), v[1]);
    row.shown = core::rowName(dateOf(v[0]), v[1].toString());
}

void measurementsRow(NewRow& row, const AddRecBuffer& v, const LayoutContext& context)
{
    journalRow(row, context);
    const char* fields[] = {"ThisDate", "Chest", "Waist", "Hips", "Biceps", "Forearm", "Thigh", "Calf", "BodyFat"};
    for (int i = 0; i < 9; ++i)
        row.set(QLatin1String(fields[i]), v[i]);
    row.shown = core::rowName(dateOf(v[0]), QString());
}

void activityRow(NewRow& row, const AddRecBuffer& v, const LayoutContext& context)
{
    journalRow(row, context);
    const char* fields[] = {"ThisDate", "ActivityID", "Duration", "Pace", "Calories", "Amount", "Sets", "Reps"};
    for (int i = 0; i < 8; ++i)
        row.set(QLatin1String(fields[i]), v[i]);
    row.set(QStringLiteral("IsPlanned"), context.planned);
    row.shown = core::rowName(dateOf(v[0]), context.exerciseName);
}

void foodRow(NewRow& row, const AddRecBuffer& v)
{
    row.set(QStringLiteral("MealDesc"), v[0]);
    row.set(QStringLiteral("MealGroupID"), v[1]);
    addNutrients(row, v, false);
    row.set(QStringLiteral("RecordTypeID"), 2);
}

// Calories, sets and reps keep the table's default when left empty.
void exerciseRow(NewRow& row, const AddRecBuffer& v)
{
    row.set(QStringLiteral("ActivityDesc"), v[0]);
    row.set(QStringLiteral("Duration"), v[1]);
    row.set(QStringLiteral("Pace"), v[2]);
    if (!v[3].toString().isEmpty())
        row.set(QStringLiteral("Calories"), v[3]);
    row.set(QStringLiteral("Amount"), v[4]);
    if (!v[5].toString().isEmpty())
        row.set(QStringLiteral("Sets"), v[5]);
    if (!v[6].toString().isEmpty())
        row.set(QStringLiteral("Reps"), v[6]);
    row.set(QStringLiteral("RecordTypeID"), 2);
}

void linkRow(NewRow& row, const AddRecBuffer& v)
{
    row.set(QStringLiteral("Description"), v[0]);
    row.set(QStringLiteral("Address"), v[1]);
    row.set(QStringLiteral("Rank"), v[2]);
}

// The password typed is kept only as its salted hash.
void profileRow(NewRow& row, const AddRecBuffer& v, const LayoutContext& context)
{
    const QString password = v[5].toString();
    row.set(QStringLiteral("PersonName"), v[0]);
    row.set(QStringLiteral("Goal"), v[1]);
    row.set(QStringLiteral("HeightFeet"), v[2]);
    row.set(QStringLiteral("HeightInches"), v[3]);
    row.set(QStringLiteral("UserID"), v[4]);
    row.set(QStringLiteral("Password"), password.isEmpty() ? QVariant() : QVariant(profiles::hashPassword(password)));
    row.set(QStringLiteral("BirthDate"), v[6]);
    row.set(QStringLiteral("GenderID"), v[7]);
    row.set(QStringLiteral("BackColor"), context.backColor);
}

void recipeRow(NewRow& row, const AddRecBuffer& v)
{
    row.set(QStringLiteral("MealDesc"), v[0]);
    row.set(QStringLiteral("Amount"), v[1]);
    row.set(QStringLiteral("RecordTypeID"), 0);
    row.set(QStringLiteral("MealGroupID"), 24);
}

void targetSetRow(NewRow& row, const AddRecBuffer& v)
{
    row.set(QStringLiteral("TargetDesc"), v[0]);
    addNutrients(row, v, true);
}

} // namespace

QVariant NewRow::value(const QString& field) const
{
    for (const auto& [name, value] : fields)
        if (name == field)
            return value;
    return {};
}

QVariant formattedNutrient(const QVariant& value, const QString& field)
{
    const std::optional<double> number = core::VariantToNumber(value);
    if (!number)
        return value;
    return journal::formatNutrient(*number, field);
}

NewRow rowLayout(RecordKind kind, const AddRecBuffer& values, const LayoutContext& context)
{
    const RecordKindInfo& info = infoOf(kind);
    NewRow row;
    row.table = QLatin1String(info.table);
    row.idField = QLatin1String(info.idField);
    switch (kind) {
    case RecordKind::Notes: noteRow(row, values, context); break;
    case RecordKind::Measurements: measurementsRow(row, values, context); break;
    case RecordKind::Activities: activityRow(row, values, context); break;
    case RecordKind::MealsList: foodRow(row, values); break;
    case RecordKind::ActivitiesList: exerciseRow(row, values); break;
    case RecordKind::Links: linkRow(row, values); break;
    case RecordKind::People: profileRow(row, values, context); break;
    case RecordKind::Recipes: recipeRow(row, values); break;
    case RecordKind::NutritionTargets: targetSetRow(row, values); break;
    case RecordKind::Meals:
    case RecordKind::RecipeDetail: break;
    }
    // The catalogue's rows are named by their first box: a description, a name.
    if (!isJournalKind(kind))
        row.shown = core::rowName(QDate(), values[0].toString());
    return row;
}

} // namespace entry
