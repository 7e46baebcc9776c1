#pragma once

#include "platform/GridEvents.h"

#include <QList>
#include <QRect>

#include <optional>

namespace platform {

class DataGrid;

// Where a grid's parts lie on its viewport, in pixels: the caption bar, the column headers,
// the row selectors and the cells. Column edges are converted from summed twips, so widths
// with fractions never drift. Built on demand from the grid's present state.
class GridGeometry {
public:
    // A visible column as shown: its pixel span; frozen columns stand left of the splitter.
    struct Span {
        int column = -1;
        int x = 0;
        int width = 0;
        bool frozen = false;
    };

    explicit GridGeometry(const DataGrid& grid);

    int captionHeight() const { return captionHeight_; }
    int headerTop() const { return captionHeight_; }
    int headerHeight() const { return headerHeight_; }
    int dataTop() const { return captionHeight_ + headerHeight_; }
    int selectorWidth() const { return selectorWidth_; }
    int dataLeft() const { return selectorWidth_; }
    // The x where the scrolling columns begin (after the frozen ones).
    int splitX() const { return splitX_; }

    // Top and height of a shown row (0 = the top row shown).
    int rowTop(int shownRow) const;
    int rowHeight(int shownRow) const;
    // Rows that fit whole (at least one).
    int visibleRows() const;
    const QList<Span>& spans() const { return spans_; }
    std::optional<Span> span(int column) const;
    QRect cellRect(int shownRow, int column) const;

    // Hit tests on viewport pixels; -1 for none.
    int rowAt(int y) const;
    int columnAt(int x) const;
    GridArea areaAt(int x, int y) const;
    // The column whose right border lies within a few pixels of x in the header; -1 for none.
    int borderAt(int x) const;
    // Whether x lies on the splitter line.
    bool onSplitter(int x) const;

    // A column's left edge as shown, in twips from the viewport's left; for columns scrolled
    // out of view to the left, where it would stand.
    double columnLeftTwips(int column) const;
    // The largest horizontal scroll position that still fills the width.
    int maxScrollPosition(const QList<int>& scrollable) const;

private:
    void layoutColumns();

    const DataGrid& grid_;
    int width_ = 0;
    int height_ = 0;
    int captionHeight_ = 0;
    int headerHeight_ = 0;
    int selectorWidth_ = 0;
    int splitX_ = 0;
    QList<Span> spans_;
};

} // namespace platform
