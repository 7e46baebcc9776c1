#include "platform/GridGeometry.h"

#include "platform/DataGrid.h"
#include "units/Twips.h"

#include <QFontMetrics>

namespace platform {
namespace {

constexpr double SelectorTwips = 225;
constexpr int BorderGrip = 3;

int captionLines(const QString& caption) { return int(caption.count(u'\n')) + 1; }

} // namespace

GridGeometry::GridGeometry(const DataGrid& grid) : grid_(grid)
{
    const QWidget* viewport = grid.viewport();
    width_ = viewport->width();
    height_ = viewport->height();
    const int lineHeight = QFontMetrics(grid.font()).height();
    captionHeight_ = grid.caption().isEmpty() ? 0 : lineHeight + 6;
    int lines = 1;
    for (int i = 0; i < grid.columns().count(); ++i) {
        if (grid.columns()[i].isVisible())
            lines = qMax(lines, captionLines(grid.columns()[i].caption()));
    }
    headerHeight_ = grid.columnHeaders() ? lines * lineHeight + 6 : 0;
    selectorWidth_ = grid.recordSelectors() ? units::twipsToPx(SelectorTwips) : 0;
    layoutColumns();
}

// Frozen columns from the selectors on, then the scrolling ones from leftCol on. Each edge is
// the pixel nearest to the summed twips.
void GridGeometry::layoutColumns()
{
    const GridColumns& columns = grid_.columns();
    double twips = units::pixelsToTwips(selectorWidth_);
    auto place = [&](int index, bool frozen) {
        const double start = twips;
        twips += columns[index].width();
        const int x = units::twipsToPx(start);
        spans_.append(Span{index, x, units::twipsToPx(twips) - x, frozen});
    };
    const int split = qMin(grid_.splitterPos(), columns.count());
    for (int i = 0; i < split; ++i) {
        if (columns[i].isVisible())
            place(i, true);
    }
    splitX_ = units::twipsToPx(twips);
    const int left = grid_.leftCol();
    for (int i = qMax(left, split); i < columns.count() && units::twipsToPx(twips) < width_; ++i) {
        if (columns[i].isVisible() && left >= 0)
            place(i, false);
    }
}

int GridGeometry::rowTop(int shownRow) const
{
    return dataTop() + units::twipsToPx(shownRow * grid_.rowHeight());
}

int GridGeometry::rowHeight(int shownRow) const { return rowTop(shownRow + 1) - rowTop(shownRow); }

int GridGeometry::visibleRows() const
{
    int rows = 0;
    while (rowTop(rows + 1) <= height_ && rows < 10000)
        ++rows;
    return qMax(1, rows);
}

std::optional<GridGeometry::Span> GridGeometry::span(int column) const
{
    for (const Span& s : spans_) {
        if (s.column == column)
            return s;
    }
    return std::nullopt;
}

QRect GridGeometry::cellRect(int shownRow, int column) const
{
    const auto s = span(column);
    if (!s || shownRow < 0 || shownRow >= visibleRows() + 1)
        return {};
    QRect rect(s->x, rowTop(shownRow), s->width, rowHeight(shownRow));
    if (!s->frozen && rect.left() < splitX_)
        rect.setLeft(splitX_);
    return rect.intersected(QRect(0, dataTop(), width_, qMax(0, height_ - dataTop())));
}

int GridGeometry::rowAt(int y) const
{
    if (y < dataTop())
        return -1;
    int row = 0;
    while (rowTop(row + 1) <= y && row < 100000)
        ++row;
    return row;
}

int GridGeometry::columnAt(int x) const
{
    for (const Span& s : spans_) {
        if (x >= s.x && x < s.x + s.width && (s.frozen || x >= splitX_))
            return s.column;
    }
    return -1;
}

GridArea GridGeometry::areaAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return GridArea::Outside;
    if (y < captionHeight_)
        return GridArea::Caption;
    if (y < dataTop())
        return GridArea::ColumnHeader;
    if (x < selectorWidth_)
        return GridArea::RowSelector;
    return columnAt(x) >= 0 ? GridArea::Data : GridArea::Outside;
}

int GridGeometry::borderAt(int x) const
{
    for (const Span& s : spans_) {
        const int right = s.x + s.width;
        if (qAbs(x - right) <= BorderGrip && (s.frozen || right > splitX_))
            return s.column;
    }
    return -1;
}

bool GridGeometry::onSplitter(int x) const { return grid_.splitterPos() > 0 && qAbs(x - splitX_) <= 1; }

double GridGeometry::columnLeftTwips(int column) const
{
    const GridColumns& columns = grid_.columns();
    double twips = units::pixelsToTwips(selectorWidth_);
    const int split = qMin(grid_.splitterPos(), columns.count());
    if (column < split) {
        for (int i = 0; i < column; ++i)
            twips += columns[i].isVisible() ? columns[i].width() : 0;
        return twips;
    }
    for (int i = 0; i < split; ++i)
        twips += columns[i].isVisible() ? columns[i].width() : 0;
    const int left = qMax(grid_.leftCol(), split);
    if (column >= left) {
        for (int i = left; i < column; ++i)
            twips += columns[i].isVisible() ? columns[i].width() : 0;
    } else {
        for (int i = column; i < left; ++i)
            twips -= columns[i].isVisible() ? columns[i].width() : 0;
    }
    return twips;
}

int GridGeometry::maxScrollPosition(const QList<int>& scrollable) const
{
    const double room = units::pixelsToTwips(width_ - splitX_);
    double used = 0;
    int position = int(scrollable.size());
    while (position > 0) {
        used += grid_.columns()[scrollable[position - 1]].width();
        if (used > room && position < scrollable.size())
            break;
        --position;
    }
    return qMax(0, position);
}

} // namespace platform
