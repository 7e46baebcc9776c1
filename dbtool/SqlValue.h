#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace dbtool {

// One value bound into a statement: NULL, a whole number, a decimal or a text.
using SqlValue = std::variant<std::monostate, qint64, double, QString>;

inline SqlValue sqlNull() { return std::monostate{}; }

inline SqlValue sqlReal(const std::optional<double>& value)
{
    return value ? SqlValue(*value) : sqlNull();
}

inline SqlValue sqlText(const QString& text)
{
    return text.isEmpty() ? sqlNull() : SqlValue(text);
}

} // namespace dbtool
