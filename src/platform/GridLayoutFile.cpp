#include "platform/GridLayoutFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform {
namespace {

std::optional<Qt::Alignment> alignmentOf(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String("left"))
        return Qt::AlignLeft;
    if (text == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (text == QLatin1String("right"))
        return Qt::AlignRight;
    return std::nullopt;
}

std::optional<GridColumnProps::Style> styleOf(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String("edit"))
        return GridColumnProps::Style::Edit;
    if (text == QLatin1String("button"))
        return GridColumnProps::Style::EditButton;
    if (text == QLatin1String("checkbox"))
        return GridColumnProps::Style::CheckBox;
    return std::nullopt;
}

std::optional<GridColumnProps> columnOf(const QJsonObject& object)
{
    GridColumnProps column;
    column.name = object.value(QLatin1String("name")).toString();
    if (column.name.isEmpty())
        return std::nullopt;
    column.caption = object.value(QLatin1String("caption")).toString(column.name);
    column.dataField = object.value(QLatin1String("dataField")).toString();
    column.width = object.value(QLatin1String("width")).toDouble(column.width);
    column.visible = object.value(QLatin1String("visible")).toBool(true);
    column.locked = object.value(QLatin1String("locked")).toBool(false);
    column.numberFormat = object.value(QLatin1String("numberFormat")).toString();
    column.styleSet = object.value(QLatin1String("styleSet")).toString();
    column.fieldLen = object.value(QLatin1String("fieldLen")).toInt(0);
    column.elided = object.value(QLatin1String("elided")).toBool(false);
    const auto alignment = alignmentOf(object.value(QLatin1String("alignment")).toString().toLower());
    const auto style = styleOf(object.value(QLatin1String("style")).toString().toLower());
    if (!alignment || !style || column.width < 0)
        return std::nullopt;
    column.alignment = *alignment;
    column.style = *style;
    if (object.contains(QLatin1String("backColor")))
        column.backColor = units::OleColor(object.value(QLatin1String("backColor")).toDouble());
    if (object.contains(QLatin1String("foreColor")))
        column.foreColor = units::OleColor(object.value(QLatin1String("foreColor")).toDouble());
    return column;
}

} // namespace

std::optional<GridLayoutFile::Layout> GridLayoutFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.readAll());
}

std::optional<GridLayoutFile::Layout> GridLayoutFile::parse(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    const QJsonArray columns = root.value(QLatin1String("columns")).toArray();
    if (columns.isEmpty())
        return std::nullopt;
    Layout layout;
    layout.rowHeight = root.value(QLatin1String("rowHeight")).toDouble(0);
    for (const QJsonValue& value : columns) {
        const auto column = value.isObject() ? columnOf(value.toObject()) : std::nullopt;
        if (!column)
            return std::nullopt;
        layout.columns.append(*column);
    }
    return layout;
}

void GridLayoutFile::keepSetUp(const QList<GridColumnProps>& before, QList<GridColumnProps>& after)
{
    for (GridColumnProps& column : after) {
        for (const GridColumnProps& old : before) {
            if (old.name.compare(column.name, Qt::CaseInsensitive) != 0)
                continue;
            if (!column.dropDown)
                column.dropDown = old.dropDown;
            if (column.valueItems.isEmpty())
                column.valueItems = old.valueItems;
            if (column.fieldLen == 0)
                column.fieldLen = old.fieldLen;
            column.masked = column.masked || old.masked;
            column.elided = column.elided || old.elided;
            break;
        }
    }
}

} // namespace platform
