#include "platform/GridPainter.h"

#include "platform/DataGrid.h"
#include "platform/DropDown.h"
#include "platform/GridRows.h"

#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>

namespace platform {
namespace {

constexpr int TextMargin = 3;

QColor fromOle(units::OleColor value) { return units::toQColor(value); }

} // namespace

GridPainter::GridPainter(const DataGrid& grid, QPainter& painter) : grid_(grid), painter_(painter), geometry_(grid) {}

void GridPainter::paint()
{
    const QRect all = grid_.viewport()->rect();
    painter_.fillRect(all, fromOle(grid_.backColor()));
    paintCaption();
    paintHeaders();
    const int top = grid_.topRow();
    const int shown = geometry_.visibleRows() + 1;
    for (int i = 0; i < shown && top + i < grid_.rows(); ++i)
        paintRow(i, top + i);
    paintSplitter();
}

void GridPainter::paintCaption()
{
    if (geometry_.captionHeight() == 0)
        return;
    const QRect bar(0, 0, grid_.viewport()->width(), geometry_.captionHeight());
    painter_.fillRect(bar, grid_.palette().color(QPalette::Button));
    painter_.setPen(grid_.palette().color(QPalette::ButtonText));
    painter_.drawText(bar, Qt::AlignCenter, grid_.caption());
}

void GridPainter::paintHeaders()
{
    // A grid without column headers has no header cells: the style cannot draw one of no height.
    if (geometry_.headerHeight() <= 0)
        return;
    QStyleOptionHeader option;
    option.initFrom(&grid_);
    option.state = QStyle::State_Enabled | QStyle::State_Raised;
    option.rect = QRect(0, geometry_.headerTop(), geometry_.selectorWidth(), geometry_.headerHeight());
    if (geometry_.selectorWidth() > 0) {
        painter_.save();
        grid_.style()->drawControl(QStyle::CE_Header, &option, &painter_, &grid_);
        painter_.restore();
    }
    for (const GridGeometry::Span& span : geometry_.spans()) {
        QRect rect(span.x, geometry_.headerTop(), span.width, geometry_.headerHeight());
        if (!span.frozen && rect.left() < geometry_.splitX())
            rect.setLeft(geometry_.splitX());
        if (rect.width() <= 0)
            continue;
        option.rect = rect;
        option.text = QString(grid_.columns()[span.column].caption()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        option.textAlignment = Qt::AlignCenter;
        painter_.save();
        painter_.setClipRect(rect);
        grid_.style()->drawControl(QStyle::CE_Header, &option, &painter_, &grid_);
        painter_.restore();
    }
}

QColor GridPainter::rowBackground(int row, bool selected, bool currentRow) const
{
    if (selected)
        return grid_.palette().color(QPalette::Highlight);
    if (currentRow) {
        if (const auto style = grid_.styleSet(grid_.activeRowStyleSet()); style && style->backColor)
            return fromOle(*style->backColor);
    }
    // Rows count from 1 in the original's sense: the first row is odd.
    const auto banded = (row % 2 == 0) ? grid_.backColorOdd() : grid_.backColorEven();
    return fromOle(banded.value_or(grid_.backColor()));
}

void GridPainter::paintRow(int shownRow, int row)
{
    const int top = geometry_.rowTop(shownRow);
    const int height = geometry_.rowHeight(shownRow);
    const DataGrid::Bookmark mark = grid_.rows_->bookmarkAt(row);
    const bool selected = grid_.selBookmarks().contains(mark);
    const bool currentRow = row == grid_.absolutePosition();
    if (geometry_.selectorWidth() > 0) {
        const QRect selector(0, top, geometry_.selectorWidth(), height);
        painter_.fillRect(selector, grid_.palette().color(selected ? QPalette::Highlight : QPalette::Button));
        painter_.setPen(grid_.palette().color(QPalette::Mid));
        painter_.drawRect(selector.adjusted(0, 0, -1, -1));
        if (currentRow) {
            painter_.setBrush(grid_.palette().color(QPalette::ButtonText));
            const QPoint c = selector.center();
            painter_.drawPolygon(QPolygon({QPoint(c.x() - 2, c.y() - 4), QPoint(c.x() + 2, c.y()), QPoint(c.x() - 2, c.y() + 4)}));
            painter_.setBrush(Qt::NoBrush);
        }
    }
    for (const GridGeometry::Span& span : geometry_.spans()) {
        const QRect cell = geometry_.cellRect(shownRow, span.column);
        if (!cell.isEmpty())
            paintCell(span, cell, row, selected, currentRow);
    }
}

void GridPainter::paintCell(const GridGeometry::Span& span, const QRect& cell, int row, bool selected, bool currentRow)
{
    const GridColumn& column = grid_.columns()[span.column];
    QColor back = rowBackground(row, selected, currentRow);
    QColor fore = selected ? grid_.palette().color(QPalette::HighlightedText) : fromOle(grid_.foreColor());
    if (!selected) {
        if (const auto style = grid_.styleSet(column.styleSet())) {
            back = style->backColor ? fromOle(*style->backColor) : back;
            fore = style->foreColor ? fromOle(*style->foreColor) : fore;
        }
        back = column.backColor() ? fromOle(*column.backColor()) : back;
        fore = column.foreColor() ? fromOle(*column.foreColor()) : fore;
    }
    painter_.fillRect(cell, back);
    painter_.setPen(grid_.palette().color(QPalette::Mid));
    painter_.drawLine(cell.topRight(), cell.bottomRight());
    painter_.drawLine(cell.bottomLeft(), cell.bottomRight());
    const DataGrid::Bookmark mark = grid_.rows_->bookmarkAt(row);
    const QString text = grid_.cellText(span.column, mark);
    const bool current = currentRow && span.column == grid_.col();
    if (column.style() == GridColumn::Style::CheckBox) {
        paintTick(cell, text == QLatin1String("-1"));
    } else {
        painter_.setPen(fore);
        const int flags = int(column.alignment()) | (column.isMultiLine() ? Qt::AlignTop | Qt::TextWordWrap : Qt::AlignVCenter);
        const QRect room = cell.adjusted(TextMargin, 1, -TextMargin, -1);
        const bool elide = column.isElided() && !column.isMultiLine();
        painter_.drawText(room, flags, elide ? painter_.fontMetrics().elidedText(text, Qt::ElideRight, room.width()) : text);
    }
    if (current && grid_.hasFocus()) {
        painter_.setPen(QPen(fore, 1, Qt::DotLine));
        painter_.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    if (current)
        paintCellButton(cell, span.column);
}

void GridPainter::paintTick(const QRect& cell, bool ticked)
{
    QStyleOptionButton option;
    option.initFrom(&grid_);
    const int size = qMin(cell.height() - 2, 13);
    option.rect = QRect(cell.center().x() - size / 2, cell.center().y() - size / 2, size, size);
    option.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
    grid_.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter_, &grid_);
}

// The button of the current cell: an arrow for a drop-down or value list, "..." for a button cell.
void GridPainter::paintCellButton(const QRect& cell, int column)
{
    const GridColumn& c = grid_.columns()[column];
    const bool list = c.dropDown() || !c.valueItems().isEmpty();
    if (!list && c.style() != GridColumn::Style::EditButton)
        return;
    const QRect button = DataGrid::cellButtonRect(cell);
    QStyleOptionButton option;
    option.initFrom(&grid_);
    option.rect = button;
    option.state = QStyle::State_Enabled | QStyle::State_Raised;
    grid_.style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter_, &grid_);
    painter_.setPen(grid_.palette().color(QPalette::ButtonText));
    if (list) {
        QStyleOption arrow;
        arrow.initFrom(&grid_);
        arrow.rect = button.adjusted(3, 3, -3, -3);
        grid_.style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter_, &grid_);
    } else {
        painter_.drawText(button, Qt::AlignCenter, QStringLiteral("..."));
    }
}

void GridPainter::paintSplitter()
{
    if (grid_.splitterPos() <= 0)
        return;
    painter_.setPen(QPen(grid_.palette().color(QPalette::Dark), 2));
    const int x = geometry_.splitX();
    painter_.drawLine(x, geometry_.headerTop(), x, grid_.viewport()->height());
}

} // namespace platform
