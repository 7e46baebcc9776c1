#pragma once

#include <QWidget>

#include "colorbox/OpalColorBox.h"

class OpalPaletteGrid;

// The pop-up palette of a colour box (picPopup): a Qt::Popup window that shows the cells,
// follows the pointer with a frame, and reports presses, drags and releases to its box. Being
// a popup it takes the mouse and the keyboard while open, so a press anywhere else reaches it
// first and the host window never sees the Escape that closes it.
class OpalPopup : public QWidget {
    Q_OBJECT

public:
    OpalPopup(OpalColorBox* box, OpalPaletteGrid& grid);

    // Where a pop-up of this size goes for a control at `control` (screen pixels): below it,
    // or above when it would pass the bottom of the screen; right edges aligned when it is
    // narrower than the control, left edges otherwise; kept on the screen's available area.
    static QPoint placement(const QRect& control, const QSize& popupSize, const QRect& screen);

    void SizePopup();
    // Places and shows the pop-up with no frame drawn yet.
    void open(const QRect& controlOnScreen, const QRect& screen);
    void PaintRampCells();
    OpalColorBox* box() const { return m_box; }
    // The cells it shows, the main grid's, then the ramp's: what a screen reader lists.
    QList<PaletteCell> shownCells() const;
    // Picks a cell as a press and a release on it do: it becomes the active, then the selected
    // colour, and the pop-up closes.
    void pickCell(const PaletteCell& cell);
    // One hover tick: a pointer that rested on a main-grid cell since the last tick shows that
    // cell's shades in the ramp.
    void tmrHover_OnTimer();

    PaletteCell HoverCell;
    bool MouseMoved = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void DrawCellFrame(const PaletteCell& cell, bool show, bool pressed);
    void rebaseRampOn(const PaletteCell& hit);
    void PaintMainCells(QPainter& painter) const;
    void paintCells(QPainter& painter, const QList<PaletteCell>& cells) const;
    void paintFrame(QPainter& painter) const;
    QRect rampArea() const;

    OpalColorBox* m_box;
    OpalPaletteGrid& m_grid;
    bool m_frameShown = false;
    bool m_framePressed = false;
};
