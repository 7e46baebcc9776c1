#include "colorbox/OpalPopup.h"

#include <QMouseEvent>
#include <QPainter>

#include "colorbox/OpalAccessible.h"
#include "colorbox/OpalDrawing.h"
#include "colorbox/OpalPaletteGrid.h"
#include "units/Rounding.h"

namespace {


QPoint wholePixels(const QPointF& point)
{
    return {int(units::roundToLong(point.x())), int(units::roundToLong(point.y()))};
}

QRect toQRect(const OpalRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left + 1, r.Bottom - r.Top + 1); }

} // namespace

OpalPopup::OpalPopup(OpalColorBox* box, OpalPaletteGrid& grid)
    : QWidget(box, Qt::Popup | Qt::FramelessWindowHint)
    , m_box(box)
    , m_grid(grid)
{
    setObjectName(QStringLiteral("picPopup"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

QPoint OpalPopup::placement(const QRect& control, const QSize& popupSize, const QRect& screen)
{
    const int w = popupSize.width();
    const int h = popupSize.height();
    const int controlRight = control.left() + control.width();
    const int controlBottom = control.top() + control.height();
    const int screenRight = screen.left() + screen.width();
    const int screenBottom = screen.top() + screen.height();

    const int top = controlBottom + h > screenBottom ? control.top() - h : controlBottom;
    int left;
    if (w < control.width()) {
        left = controlRight > screenRight ? screenRight - w : controlRight - w;
        left = std::max(left, screen.left());
    } else {
        left = control.left() < screen.left() ? screen.left() : control.left();
        if (left + w > screenRight)
            left = screenRight - w;
    }
    // A pop-up larger than the screen keeps its top-left corner on it.
    return {std::max(left, screen.left()), std::max(top, screen.top())};
}

void OpalPopup::SizePopup() { resize(m_grid.popupSize()); }

void OpalPopup::open(const QRect& controlOnScreen, const QRect& screen)
{
    m_frameShown = false;
    setAttribute(Qt::WA_NoMouseReplay, false);
    move(placement(controlOnScreen, size(), screen));
    show();
    raise();
    OpalAccessible::popupShown(this);
}

void OpalPopup::PaintRampCells() { update(rampArea()); }

QList<PaletteCell> OpalPopup::shownCells() const
{
    QList<PaletteCell> cells;
    for (const QList<PaletteCell>* list : {&m_grid.MainCells, &m_grid.RampCells}) {
        for (const PaletteCell& cell : *list) {
            if (cell.Used)
                cells << cell;
        }
    }
    return cells;
}

void OpalPopup::pickCell(const PaletteCell& cell)
{
    DrawCellFrame(HoverCell, false, false);
    HoverCell = cell;
    m_box->SetActiveCell(cell);
    rebaseRampOn(cell);
    m_box->ClosePopup();
    m_box->SetSelectedCell(cell);
}

void OpalPopup::tmrHover_OnTimer()
{
    if (m_grid.HasRamp && !MouseMoved && HoverCell.InMainGrid) {
        m_grid.RampBase = HoverCell;
        m_grid.BuildRamp();
        if (isVisible())
            PaintRampCells();
    }
    MouseMoved = false;
}

void OpalPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), OpalDrawing::systemColor(units::SystemColor::ButtonFace));
    OpalDrawing::raisedEdge(painter, {0, 0, width(), height()});
    PaintMainCells(painter);
    if (m_grid.HasRamp) {
        OpalDrawing::etchedLine(painter, m_grid.separatorX(), OpalPaletteGrid::Margin, height() - OpalPaletteGrid::Margin);
        paintCells(painter, m_grid.RampCells);
    }
    paintFrame(painter);
}

void OpalPopup::PaintMainCells(QPainter& painter) const { paintCells(painter, m_grid.MainCells); }

// Each cell is a box on its bounds, outlined in the button face and filled with its colour;
// the selected colour carries no mark.
void OpalPopup::paintCells(QPainter& painter, const QList<PaletteCell>& cells) const
{
    const QColor face = OpalDrawing::systemColor(units::SystemColor::ButtonFace);
    for (const PaletteCell& cell : cells) {
        if (!cell.Used)
            continue;
        const OpalRect& b = cell.Bounds;
        OpalDrawing::box(painter, b.Left, b.Top, b.Right, b.Bottom, face);
        OpalDrawing::box(painter, b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1,
                         OpalDrawing::oleColor(cell.Color));
    }
}

// The frame on the hover cell's outline: sunken while pressed, raised otherwise.
void OpalPopup::paintFrame(QPainter& painter) const
{
    if (!m_frameShown || !HoverCell.Used)
        return;
    using units::SystemColor;
    const QColor light = OpalDrawing::systemColor(SystemColor::ButtonHighlight);
    const QColor shadow = OpalDrawing::systemColor(SystemColor::ButtonShadow);
    const QColor a = m_framePressed ? shadow : light;
    const QColor b = m_framePressed ? light : shadow;
    const OpalRect& r = HoverCell.Bounds;
    OpalDrawing::line(painter, {r.Left, r.Bottom}, {r.Left, r.Top}, a);
    OpalDrawing::line(painter, {r.Left, r.Top}, {r.Right, r.Top}, a);
    OpalDrawing::line(painter, {r.Right, r.Top}, {r.Right, r.Bottom}, b);
    OpalDrawing::line(painter, {r.Right, r.Bottom}, {r.Left - 1, r.Bottom}, b);
}

void OpalPopup::DrawCellFrame(const PaletteCell& cell, bool show, bool pressed)
{
    if (!cell.Used)
        return;
    m_frameShown = show;
    m_framePressed = pressed;
    update(toQRect(cell.Bounds));
}

void OpalPopup::rebaseRampOn(const PaletteCell& hit)
{
    if (!m_grid.HasRamp || !hit.InMainGrid || hit.Hue == m_grid.RampBase.Hue)
        return;
    m_grid.RampBase = hit;
    m_grid.BuildRamp();
    PaintRampCells();
}

void OpalPopup::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = wholePixels(event->position());
    if (!rect().contains(p)) {
        // A press on the face only closes the pop-up: it must not reach the face as well and
        // open it again.
        if (m_box->rect().contains(m_box->mapFromGlobal(event->globalPosition().toPoint())))
            setAttribute(Qt::WA_NoMouseReplay);
        m_box->ClosePopup();
        if (m_box->Palette() == ap24x3)
            m_box->SetSelectedCell(m_box->SelectedCell);
        return;
    }
    DrawCellFrame(HoverCell, false, false);
    const PaletteCell hit = m_grid.HitTest(p.x(), p.y());
    if (!hit.Used)
        return;
    HoverCell = hit;
    m_box->SetActiveCell(hit);
    rebaseRampOn(hit);
    DrawCellFrame(HoverCell, true, true);
}

void OpalPopup::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = wholePixels(event->position());
    const bool left = event->buttons() & Qt::LeftButton;
    DrawCellFrame(HoverCell, false, false);
    const PaletteCell hit = rect().contains(p) ? m_grid.HitTest(p.x(), p.y()) : PaletteCell();
    if (hit.Used) {
        HoverCell = hit;
        if (left) {
            m_box->SetActiveCell(hit);
            rebaseRampOn(hit);
        }
        DrawCellFrame(HoverCell, true, left);
        // In this mode the active colour follows the pointer without a press.
        if (m_box->Palette() == ap24x3)
            m_box->SetActiveCell(hit);
    }
    MouseMoved = true;
}

void OpalPopup::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = wholePixels(event->position());
    if (!rect().contains(p)) {
        m_box->ClosePopup();
        m_box->SetSelectedCell(m_box->SelectedCell);
        return;
    }
    const PaletteCell hit = m_grid.HitTest(p.x(), p.y());
    if (!hit.Used)
        return; // a release in a gap keeps the pop-up open
    m_box->ClosePopup();
    m_box->SetSelectedCell(hit);
}

// A second press in quick succession is a press like the first.
void OpalPopup::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void OpalPopup::keyPressEvent(QKeyEvent* event) { m_box->keyPressEvent(event); }

void OpalPopup::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_box->popupHidden();
    OpalAccessible::popupHidden(this);
}

QRect OpalPopup::rampArea() const
{
    const int x = m_grid.separatorX() + 2;
    return QRect(x, 0, width() - x, height());
}
