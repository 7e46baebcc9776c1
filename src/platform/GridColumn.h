#pragma once

#include "platform/Recordset.h"
#include "units/Colors.h"

#include <QPointer>
#include <QWidget>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace platform {

class DataGrid;
class DropDown;

// The properties of one grid column, as code or a layout file sets them. Sizes in twips.
struct GridColumnProps {
    enum class Style { Edit, EditButton, CheckBox };

    QString name;      // the key by which code finds the column
    QString caption;   // may hold CR LF: the header then shows two lines
    QString dataField; // "" = unbound (Dummy, Spacer, an empty slot)
    double width = 1440;
    bool visible = true;
    bool locked = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString numberFormat;
    int fieldLen = 0; // -1: text of any length over several lines (Enter stays in the cell)
    Style style = Style::Edit;
    std::optional<units::OleColor> backColor;
    std::optional<units::OleColor> foreColor;
    QString styleSet;
    // Shows a mask in place of any stored text; the editor starts empty (secrets).
    bool masked = false;
    // A one-line text too long for the column ends in "..." (a name read whole when edited).
    bool elided = false;
    // An empty column that only makes room (for a panel laid over the rows): drawn, but none of its
    // cells is a stop for the keys, and a reader is not told of it.
    bool spacer = false;
    // A fixed list of texts offered by the cell's drop-down button.
    QStringList valueItems;
    // The list attached with setDropDown (a DropDown; kept as a guarded widget).
    QPointer<QWidget> dropDown;

    // A column with its name, caption (the name when empty), field and width.
    static GridColumnProps make(const QString& name, const QString& caption = {}, const QString& dataField = {},
                                double width = 1440)
    {
        GridColumnProps props;
        props.name = name;
        props.caption = caption.isEmpty() ? name : caption;
        props.dataField = dataField;
        props.width = width;
        return props;
    }
};

// One column of a DataGrid, addressed by index or name. Reads and writes of Text and Value act
// on the current row; a write from code marks the cell changed, to be stored with the row
// (BeforeColUpdate fires for it then, not now).
class GridColumn {
public:
    using Bookmark = Recordset::Bookmark;
    using Style = GridColumnProps::Style;

    GridColumn(DataGrid* grid, const GridColumnProps& props) : grid_(grid), props_(props) {}

    // The stand-in answered for a name or index that does not exist: reads give nothing,
    // writes do nothing.
    bool isNull() const { return grid_ == nullptr; }
    int index() const { return index_; }
    const GridColumnProps& props() const { return props_; }

    const QString& name() const { return props_.name; }
    void setName(const QString& name) { props_.name = name; }
    const QString& caption() const { return props_.caption; }
    void setCaption(const QString& caption);
    const QString& dataField() const { return props_.dataField; }
    void setDataField(const QString& field);
    double width() const { return props_.width; }
    void setWidth(double twips);
    bool isVisible() const { return props_.visible; }
    void setVisible(bool visible);
    bool isLocked() const { return props_.locked; }
    void setLocked(bool locked) { props_.locked = locked; changed(); }
    Qt::Alignment alignment() const { return props_.alignment; }
    void setAlignment(Qt::Alignment alignment);
    const QString& numberFormat() const { return props_.numberFormat; }
    void setNumberFormat(const QString& format);
    int fieldLen() const { return props_.fieldLen; }
    void setFieldLen(int length) { props_.fieldLen = length; changed(); }
    Style style() const { return props_.style; }
    void setStyle(Style style) { props_.style = style; changed(); }
    std::optional<units::OleColor> backColor() const { return props_.backColor; }
    void setBackColor(units::OleColor color) { props_.backColor = color; repaint(); }
    std::optional<units::OleColor> foreColor() const { return props_.foreColor; }
    void setForeColor(units::OleColor color) { props_.foreColor = color; repaint(); }
    const QString& styleSet() const { return props_.styleSet; }
    void setStyleSet(const QString& name) { props_.styleSet = name; repaint(); }
    bool isElided() const { return props_.elided; }
    void setElided(bool elided) { props_.elided = elided; repaint(); }
    bool isSpacer() const { return props_.spacer; }
    void setSpacer(bool spacer) { props_.spacer = spacer; changed(); }
    // Whether the user stands in the column's cells and a reader hears them: shown, and no spacer.
    bool holdsCells() const { return props_.visible && !props_.spacer; }
    bool isMasked() const { return props_.masked; }
    void setMasked(bool masked) { props_.masked = masked; changed(); }
    const QStringList& valueItems() const { return props_.valueItems; }
    void setValueItems(const QStringList& items) { props_.valueItems = items; changed(); }
    DropDown* dropDown() const;
    void setDropDown(DropDown* dropDown);
    bool isMultiLine() const { return props_.fieldLen == -1; }

    // Offset from the grid's left edge as shown, in twips; it follows scrolling.
    double left() const;

    // The current row's shown text (with any pending edit) and value.
    QString text() const;
    void setText(const QString& text);
    QVariant value() const;
    void setValue(const QVariant& value);
    // Any row's shown text and value (the current row's include its pending edit).
    QString cellText(Bookmark row) const;
    QVariant cellValue(Bookmark row) const;

private:
    friend class GridColumns;
    void changed();
    void repaint();

    DataGrid* grid_ = nullptr;
    int index_ = -1;
    GridColumnProps props_;
};

} // namespace platform
