#include "journal/NutrientLoaders.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "platform/Database.h"

#include <QVariant>

#include <limits>
#include <optional>

namespace journal {
namespace {

bool fail(QString* error, const QString& description)
{
    if (error)
        *error = description;
    return false;
}

bool failDb(QString* error, platform::Database& db)
{
    return fail(error, db.lastError().text());
}

QString nullUse(const QString& column)
{
    return QStringLiteral("Invalid use of Null (%1)").arg(column);
}

int columnIndex(const platform::QueryResult& result, const QString& name)
{
    for (int i = 0; i < result.columns.size(); ++i) {
        if (result.columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A stored whole number as the 16-bit variable the model keeps it in.
std::optional<int> toInteger16(const QVariant& value)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<qint16>::min() || number > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(number);
}

void setCatalogueEntry(NutrientDef& entry, const QVariantList& row)
{
    entry.NutFieldName = row.at(1).toString();
    entry.NutDescription = row.at(2).toString();
    entry.NutDescPlusUoM = row.at(3).toString();
    entry.NutUoMShort = row.at(4).toString();
    entry.NutUoMLong = row.at(5).toString();
    entry.Value = 0;
}

// The catalogue's NutDescPlusUoM of an id: empty when the id has no row, nullopt for a Null.
std::optional<QString> descPlusUoM(platform::Database& db, int nutrientId, QString* error)
{
    const auto found = db.query(QStringLiteral("SELECT NutDescPlusUoM FROM nutrients WHERE NutrientID = ?"),
                                {nutrientId});
    if (!found) {
        failDb(error, db);
        return std::nullopt;
    }
    if (found->rows.isEmpty())
        return QString();
    const QVariant value = found->rows.first().at(0);
    if (value.isNull()) {
        fail(error, nullUse(QStringLiteral("NutDescPlusUoM")));
        return std::nullopt;
    }
    return value.toString();
}

// Fills one slot field by field; a field that fails leaves the later ones as they were.
bool fillSlot(platform::Database& db, const platform::QueryResult& selection, int slot, SelectedNutrient& target,
              QString* error)
{
    const QVariantList& row = selection.rows.first();
    auto field = [&](const char* name) -> std::optional<QVariant> {
        const QString column = QString::fromLatin1(name) + QString::number(slot);
        const int index = columnIndex(selection, column);
        if (index < 0) {
            fail(error, QStringLiteral("Item not found in this collection (%1)").arg(column));
            return std::nullopt;
        }
        if (row.at(index).isNull()) {
            fail(error, nullUse(column));
            return std::nullopt;
        }
        return row.at(index);
    };

    const auto id = field("NutrientID");
    if (!id)
        return false;
    const auto nutrientId = toInteger16(*id);
    if (!nutrientId)
        return fail(error, QStringLiteral("Overflow (NutrientID%1)").arg(slot));
    target.NutrientID = *nutrientId;

    const auto description = field("NutDescription");
    if (!description)
        return false;
    target.NutDescription = description->toString();

    const auto total = field("NutTotal");
    if (!total)
        return false;
    target.NutTotal = total->toLongLong() != 0;

    const auto plusUoM = descPlusUoM(db, target.NutrientID, error);
    if (!plusUoM)
        return false;
    target.NutDescPlusUoM = *plusUoM;
    return true;
}

// The row of the set, else the table's first set; nullopt (with the error) when there is none.
std::optional<platform::QueryResult> targetSet(platform::Database& db, int nutTargetID, QString* error)
{
    auto set = db.query(QStringLiteral("SELECT * FROM nutrition_targets WHERE TargetID = ?"), {nutTargetID});
    if (set && set->rows.isEmpty())
        set = db.query(QStringLiteral("SELECT * FROM nutrition_targets ORDER BY TargetID LIMIT 1"));
    if (!set) {
        failDb(error, db);
        return std::nullopt;
    }
    if (set->rows.isEmpty()) {
        fail(error, QStringLiteral("No current record (nutrition_targets)"));
        return std::nullopt;
    }
    return set;
}

// A target column's value: -1 for an empty one, nullopt when it holds no number.
std::optional<double> targetValue(const QVariant& value)
{
    if (value.isNull() || value.toString().isEmpty())
        return -1.0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace

bool LoadNutrientList(platform::Database& db, NutrientModel& model, QString* error)
{
    const auto catalogue = db.query(QStringLiteral(
        "SELECT NutrientID, NutFieldName, NutDescription, NutDescPlusUoM, NutUoMShort, NutUoMLong FROM nutrients"));
    if (!catalogue)
        return failDb(error, db);
    for (const QVariantList& row : catalogue->rows) {
        const auto id = toInteger16(row.at(0));
        if (!id || *id < 0 || *id > 35)
            return fail(error, QStringLiteral("Subscript out of range (NutrientID %1)").arg(row.at(0).toString()));
        if (*id != 0)
            setCatalogueEntry(model.NutrientInfo[std::size_t(*id)], row);
    }
    return true;
}

bool FillSelectedNutrientsArray(platform::Database& db, NutrientModel& model, QString* error)
{
    // The live selection is the row of PersonID 1; the others are the wizard's diet plans.
    const auto selection = db.query(QStringLiteral("SELECT * FROM selected_nutrients WHERE PersonID = 1"));
    if (!selection)
        return failDb(error, db);
    if (selection->rows.isEmpty())
        return fail(error, QStringLiteral("No current record (selected_nutrients)"));
    for (int slot = 1; slot <= SelectedNutrientSlots; ++slot) {
        if (!fillSlot(db, *selection, slot, model.SelectedNutrients[std::size_t(slot)], error))
            return false;
    }
    return true;
}

bool LoadNutritionTargets(platform::Database& db, int nutTargetID, NutrientModel& model, QString* error)
{
    if (nutTargetID == 0) {
        for (int id = 1; id <= 35; ++id)
            model.NutrientTargets[std::size_t(id)] = -1;
        return true;
    }
    const auto set = targetSet(db, nutTargetID, error);
    if (!set)
        return false;
    const QVariantList& row = set->rows.first();
    for (int id = 1; id <= 35; ++id) {
        const QString& fieldName = model.NutrientInfo[std::size_t(id)].NutFieldName;
        const int index = fieldName.isEmpty() ? -1 : columnIndex(*set, fieldName);
        if (index < 0)
            return fail(error, QStringLiteral("Item not found in this collection (%1)").arg(fieldName));
        const auto target = targetValue(row.at(index));
        if (!target)
            return fail(error, QStringLiteral("Type mismatch (%1)").arg(fieldName));
        model.NutrientTargets[std::size_t(id)] = *target;
    }
    return true;
}

bool LoadNutrientList(QString* error) { return LoadNutrientList(core::MainDB(), nutrientModel(), error); }

bool FillSelectedNutrientsArray()
{
    QString error;
    if (FillSelectedNutrientsArray(core::MainDB(), nutrientModel(), &error))
        return true;
    core::LogError(QStringLiteral("frmDiaryFunctions"), QStringLiteral("FillSelectedNutrientsArray"), error);
    return false;
}

bool LoadNutritionTargets(QString* error)
{
    return LoadNutritionTargets(core::MainDB(), core::mainState().NutTargetID, nutrientModel(), error);
}

} // namespace journal
