#include "platform/GridCellText.h"

#include "platform/DropDown.h"
#include "platform/FieldText.h"
#include "platform/GridColumn.h"

namespace platform {

QString GridCellText::display(const GridColumn& column, const QVariant& value)
{
    const bool empty = !value.isValid() || value.isNull();
    if (column.isMasked())
        return empty || value.toString().isEmpty() ? QString() : mask();
    if (column.style() == GridColumn::Style::CheckBox)
        return FieldText::toText(QVariant(!empty && FieldText::parseYesNo(value.toString()).value_or(value.toBool())));
    if (DropDown* list = column.dropDown(); list && !empty) {
        if (const auto text = list->displayText(value))
            return *text;
    }
    return FieldText::toText(value, column.numberFormat());
}

std::optional<QVariant> GridCellText::parse(const GridColumn& column, const QString& text, ColumnInfo::Kind kind)
{
    if (column.style() == GridColumn::Style::CheckBox) {
        const auto yes = FieldText::parseYesNo(text);
        return yes ? std::optional<QVariant>(QVariant(*yes)) : std::nullopt;
    }
    if (DropDown* list = column.dropDown()) {
        if (const auto id = list->valueForText(text))
            return id;
    }
    if (kind == ColumnInfo::Kind::Unknown)
        return QVariant(text);
    return FieldText::fromText(text, kind);
}

} // namespace platform
