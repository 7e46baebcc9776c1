#pragma once

#include "platform/ColumnInfo.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

class GridColumn;

// A grid cell's shown text and the value typed text stands for. A drop-down column shows the
// description of the stored id (the id itself when the list lacks it) and reads a typed
// description back as its id; a tick column's text is "-1" or "0"; a masked column never shows
// its stored text.
class GridCellText {
public:
    static QString mask() { return QStringLiteral("********"); }
    static QString display(const GridColumn& column, const QVariant& value);
    // kind: the bound field's kind; Unknown for an unbound grid, whose cells keep text.
    static std::optional<QVariant> parse(const GridColumn& column, const QString& text, ColumnInfo::Kind kind);
};

} // namespace platform
