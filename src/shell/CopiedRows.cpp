#include "shell/CopiedRows.h"

#include "core/DataAccess.h"
#include "journal/NutrientCatalogue.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "shell/RowCommandState.h"
#include "units/DateText.h"
#include "units/NumberText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace shell {
namespace {

using Bookmark = platform::Recordset::Bookmark;

// How the columns of one grid kind fill a copied row.
struct Reader {
    platform::DataGrid& grid;
    Bookmark row;

    platform::GridColumn* column(const char* name) const
    {
        const int index = grid.columns().indexOf(QString::fromLatin1(name));
        return index >= 0 ? &grid.column(index) : nullptr;
    }
    void text(const char* name, QString& field) const
    {
        if (platform::GridColumn* c = column(name))
            field = c->cellText(row);
    }
    void number(const char* name, double& field) const
    {
        if (platform::GridColumn* c = column(name)) {
            if (const std::optional<double> value = units::parseNumber(c->cellText(row)))
                field = *value;
        }
    }
    // Ids: the cell shows a description, the value is the id.
    void whole(const char* name, qint32& field) const
    {
        if (platform::GridColumn* c = column(name)) {
            bool ok = false;
            const int value = c->cellValue(row).toInt(&ok);
            if (ok)
                field = value;
        }
    }
    void date(const char* name, QDate& field) const
    {
        platform::GridColumn* c = column(name);
        if (!c)
            return;
        const QVariant value = c->cellValue(row);
        const QDate day = value.typeId() == QMetaType::QDate ? value.toDate() : units::parseDate(c->cellText(row));
        if (day.isValid())
            field = day;
    }
    void values(const QList<const char*>& names, CopiedGridRow& record) const
    {
        for (int k = 0; k < names.size(); ++k)
            number(names[k], record.Value[k + 1]);
    }
    // A field of the row: through the column that shows it (with the row's pending edit), else
    // as the binding holds it. A value that is no number stays out.
    void stored(const QString& name, QHash<QString, QVariant>& fields) const
    {
        const QVariant value = fieldValue(name);
        bool number = false;
        value.toDouble(&number);
        if (value.isNull() || number)
            fields.insert(name, value.isNull() ? QVariant() : QVariant(value.toDouble()));
    }
    QVariant fieldValue(const QString& name) const
    {
        for (int i = 0; i < grid.columns().count(); ++i) {
            if (grid.column(i).dataField().compare(name, Qt::CaseInsensitive) == 0)
                return grid.column(i).cellValue(row);
        }
        const platform::DataSource* source = grid.dataSource();
        if (!source)
            return {};
        const platform::Recordset& rs = source->recordset();
        const int index = rs.rowOf(row);
        const int field = rs.fieldIndex(name);
        return index < 0 || field < 0 ? QVariant() : rs.valueAt(index, field);
    }
    // What Paste Row(s) writes: every nutrient by its field, shown or not.
    void nutrients(CopiedGridRow& record) const
    {
        for (int id = 1; id <= journal::NutrientCount; ++id)
            stored(QLatin1String(journal::nutrientColumn(id)->fieldName), record.Fields);
        stored(QStringLiteral("GIValue"), record.Fields);
    }
};

// The displayed nutrients by position, as the record has always kept them.
const QList<const char*> NutrientColumns{"Nut1", "Nut2", "Nut3", "Nut4", "Nut5",
                                          "Nut6", "Nut7", "Nut8", "Nut9", "Nut10"};

// A journal row's food or exercise by its description, else as its column shows it.
QString nameOf(const char* expression, const char* table, const char* key, qint32 id, const Reader& read,
               const char* column)
{
    QString name = core::LookupValueBound(QString::fromLatin1(expression), QString::fromLatin1(table),
                                          QString::fromLatin1(key) + QStringLiteral(" = ?"), {id});
    if (name.isEmpty())
        read.text(column, name);
    return name;
}

void fill(const Reader& read, CopiedGridRow& r)
{
    const QString& kind = r.GridName;
    if (kind == QLatin1String("grdNotes")) {
        read.date("ThisDate", r.ThisDate);
        read.text("Notes", r.Text1);
        r.Named = r.Text1;
    } else if (kind == QLatin1String("grdMeals")) {
        read.date("ThisDate", r.ThisDate);
        read.whole("MealTypeID", r.Number1);
        read.whole("Meal", r.Number2);
        r.Named = nameOf("MealDesc", "meals_list", "MealID", r.Number2, read, "Meal");
        read.values(NutrientColumns, r);
        read.nutrients(r);
        read.number("Amount", r.Amount);
    } else if (kind == QLatin1String("grdActivities")) {
        read.date("ThisDate", r.ThisDate);
        read.whole("Activity", r.Number1);
        r.Named = nameOf("ActivityDesc", "activities_list", "ActivityID", r.Number1, read, "Activity");
        read.text("Duration", r.Text1);
        read.text("Pace", r.Text2);
        read.text("Amount", r.Text3);
        read.values({"Calories", "Sets", "Reps"}, r);
    } else if (kind == QLatin1String("grdMeasurements")) {
        read.date("ThisDate", r.ThisDate);
        read.values({"Chest", "Waist", "Hips", "Biceps", "Forearm", "Thigh", "Calf", "BodyFat"}, r);
    } else if (kind == QLatin1String("grdMealsList")) {
        read.text("MealDesc", r.Text1);
        r.Named = r.Text1;
        read.whole("MealGroupID", r.Number2);
        read.values(NutrientColumns, r);
        read.nutrients(r);
    } else if (kind == QLatin1String("grdActivitiesList")) {
        read.text("ActivityDesc", r.Text1);
        r.Named = r.Text1;
        read.text("Duration", r.Text2);
        read.text("Pace", r.Text3);
        read.text("Amount", r.Text4);
        read.values({"Calories", "Sets", "Reps"}, r);
    } else if (kind == QLatin1String("grdLinksEdit")) {
        read.text("Description", r.Text1);
        r.Named = r.Text1;
        read.text("Address", r.Text2);
        read.whole("Rank", r.Number2);
    }
}

enum class Resolution { None, FoodsList, Meal, Exercise };

Resolution resolutionFor(const QString& gridName, const QString& formName)
{
    if (formName == QLatin1String("frmSetup") && gridName == QLatin1String("grdMealsList"))
        return Resolution::FoodsList;
    const bool journal = formName == QLatin1String("frmDiary") || formName == QLatin1String("frmQuickDiary")
                         || formName == QLatin1String("frmData") || formName == QLatin1String("frmPlanner");
    if (journal && gridName == QLatin1String("grdMeals"))
        return Resolution::Meal;
    if (journal && gridName == QLatin1String("grdActivities"))
        return Resolution::Exercise;
    return Resolution::None;
}

struct IdLookup {
    const char* expression;
    const char* table;
    const char* key;
};

// The description a column's id stands for, when the resolution names that column.
std::optional<IdLookup> lookupFor(Resolution resolution, const QString& columnName)
{
    if (resolution == Resolution::FoodsList && columnName == QLatin1String("MealGroupID"))
        return IdLookup{"MealGroupDescription", "meal_groups", "MealGroupID"};
    if (resolution == Resolution::Meal && columnName == QLatin1String("Meal"))
        return IdLookup{"MealDesc", "meals_list", "MealID"};
    if (resolution == Resolution::Meal && columnName == QLatin1String("MealTypeID"))
        return IdLookup{"MealTypeDesc", "meal_types", "MealTypeID"};
    if (resolution == Resolution::Exercise && columnName == QLatin1String("Activity"))
        return IdLookup{"ActivityDesc", "activities_list", "ActivityID"};
    return std::nullopt;
}

QString externalCell(platform::GridColumn& column, Bookmark row, Resolution resolution)
{
    if (const std::optional<IdLookup> lookup = lookupFor(resolution, column.name())) {
        return core::LookupValueBound(QString::fromLatin1(lookup->expression), QString::fromLatin1(lookup->table),
                                      QString::fromLatin1(lookup->key) + QStringLiteral(" = ?"),
                                      {column.cellValue(row)});
    }
    return column.cellText(row);
}

// Only blanks: tabs and line ends stay.
QString trimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

void normalCopy(platform::DataGrid& grid)
{
    const QList<Bookmark> rows = grid.selBookmarks().items();
    QList<CopiedGridRow> copied;
    for (Bookmark row : rows)
        copied.append(copiedGridRow(grid, row));
    copied.append(CopiedGridRow{});
    rowCommandState().CopiedRows = copied;
}

} // namespace

CopiedGridRow copiedGridRow(platform::DataGrid& grid, Bookmark row)
{
    CopiedGridRow record;
    record.GridName = grid.objectName();
    if (record.GridName == QLatin1String("grdMealsSearch"))
        record.GridName = QStringLiteral("grdMealsList");
    fill(Reader{grid, row}, record);
    return record;
}

QString externalRowsText(platform::DataGrid& grid, const QString& formName)
{
    const Resolution resolution = resolutionFor(grid.objectName(), formName);
    QList<int> columns;
    if (resolution == Resolution::FoodsList) {
        columns = grid.groupColumns(0);
    } else {
        for (int i = 0; i < grid.columns().count(); ++i)
            columns.append(i);
    }
    QString text;
    for (Bookmark row : grid.selBookmarks().items()) {
        for (int index : columns) {
            platform::GridColumn& column = grid.column(index);
            if (column.isVisible())
                text += externalCell(column, row, resolution) + u'\t';
        }
        text += QStringLiteral("\r\n");
    }
    return trimSpaces(text);
}

void CopyGridRows(platform::DataGrid* grid, const QString& formName, int mode)
{
    if (!grid)
        return;
    if (mode == NormalCopy)
        normalCopy(*grid);
    else
        QGuiApplication::clipboard()->setText(externalRowsText(*grid, formName));
}

} // namespace shell
