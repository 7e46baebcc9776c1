#pragma once

#include "platform/GridColumn.h"

#include <QList>
#include <QString>

#include <optional>

namespace platform {

// A grid layout file: JSON written by hand and shipped with the program, never written by it.
//
//   { "rowHeight": 255,                       optional, twips
//     "columns": [                            in layout order; at least one
//       { "name": "ThisDate",                 required, the column's key
//         "caption": "Date",                  "\r\n" makes a second header line
//         "dataField": "ThisDate",            "" or absent: unbound
//         "width": 1034.65,                   twips (fractions kept)
//         "visible": true, "locked": false,
//         "alignment": "left" | "center" | "right",
//         "numberFormat": "m/d/yy",           see FieldText
//         "style": "edit" | "button" | "checkbox",
//         "styleSet": "Foods", "backColor": 16777215, "foreColor": 0,   &HBBGGRR as numbers
//         "fieldLen": 0 } ] }
//
// Unknown keys are ignored. A file that cannot be read, is not such an object, or names a
// column without a name is refused as a whole.
class GridLayoutFile {
public:
    struct Layout {
        QList<GridColumnProps> columns;
        double rowHeight = 0; // 0: keep the grid's
    };

    static std::optional<Layout> read(const QString& path);
    static std::optional<Layout> parse(const QByteArray& json);
    // What code set up on the columns (drop-downs, value lists, FieldLen, masks) stays with the
    // column of the same name in the new set.
    static void keepSetUp(const QList<GridColumnProps>& before, QList<GridColumnProps>& after);
};

} // namespace platform
