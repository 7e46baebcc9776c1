/*
 * A colour picker widget: a face with a colour swatch, its name and a drop button, and a pop-up of
 * palette cells. Mouse, Space and the screen reader's press meet in clickFace, which opens or
 * closes the pop-up or, with the pop-up disabled, raises Popup for the host. Two cells carry the
 * state: SelectedCell, the chosen colour, and ActiveCell, which the face shows while the pop-up is
 * open. Colours asked for by value are matched to a cell of the palette grid; SetSelectedCell and
 * SetActiveCell store their cell before they send signals.
 */
#include "colorbox/OpalColorBox.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "colorbox/OpalAccessible.h"
#include "colorbox/OpalFace.h"
#include "colorbox/OpalPaletteGrid.h"
#include "colorbox/OpalPopup.h"
#include "colorbox/OpalPropertyBag.h"
#include "colorbox/OpalTimer.h"
#include "units/Rounding.h"

namespace {

constexpr qint32 DefaultBackColor = qint32(0x80000005u); // window background
constexpr qint32 DefaultForeColor = qint32(0x80000012u); // button text
constexpr qint32 MinimumWidth = 35;
constexpr int DesignWidth = 145;

// Colours may come as signed or unsigned 32-bit numbers: 2147483653 and -2147483643 both end as
// 0x80000005. Going through 64 bits keeps the larger one whole until the cast.
qint32 toColor(const QVariant& value) { return qint32(value.toLongLong()); }

} // namespace

// The pop-up is built from *m_grid, so the grid has to exist first; members are initialised in the
// order the class declares them, not in the order written here.
OpalColorBox::OpalColorBox(QWidget* parent)
    : QWidget(parent)
    , m_grid(std::make_unique<OpalPaletteGrid>())
    , tmrHover(new OpalTimer(this))
    , picPopup(new OpalPopup(this, *m_grid))
{
    OpalAccessible::install();
    setObjectName(QStringLiteral("OpalColorBox"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumWidth(MinimumWidth);

    tmrHover->setObjectName(QStringLiteral("tmrHover"));
    tmrHover->setInterval(400);
    tmrHover->setEnabled(false);
    tmrHover->setName(QStringLiteral("Hover Timer"));
    connect(tmrHover, &OpalTimer::OnTimer, picPopup, &OpalPopup::tmrHover_OnTimer);

    InitProperties();
    AdjustSize();
}

OpalColorBox::~OpalColorBox() = default;

qint32 OpalColorBox::ActiveColor() const { return ActiveCell.Color; }

QString OpalColorBox::ActiveText() const { return ActiveCell.Name; }

qint32 OpalColorBox::BackColor() const { return m_BackColor; }

void OpalColorBox::setBackColor(qint32 NewBackColor)
{
    m_BackColor = NewBackColor;
    Q_EMIT PropertyChanged(QStringLiteral("BackColor"));
    PaintMain();
}

// This is the box's own flag, not isEnabled(): disabling a parent leaves it true, so
// WriteProperties does not save a state that belongs to the container.
bool OpalColorBox::Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

qint32 OpalColorBox::ForeColor() const { return m_ForeColor; }

void OpalColorBox::setForeColor(qint32 NewForeColor)
{
    m_ForeColor = NewForeColor;
    Q_EMIT PropertyChanged(QStringLiteral("ForeColor"));
    PaintMain();
}

qint32 OpalColorBox::Palette() const { return m_Palette; }

bool OpalColorBox::setPalette(qint32 NewPalette)
{
    // The selected colour is carried over to the nearest cell of the new palette. It can change in
    // this way without a Click or a SelectedColor notice.
    if (!rebuildPalette(NewPalette, SelectedCell.Color))
        return false;
    Q_EMIT PropertyChanged(QStringLiteral("Palette"));
    PaintMain();
    return true;
}

bool OpalColorBox::PopupEnabled() const { return m_PopupEnabled; }

void OpalColorBox::setPopupEnabled(bool NewPopupEnabled)
{
    m_PopupEnabled = NewPopupEnabled;
    Q_EMIT PropertyChanged(QStringLiteral("PopupEnabled"));
}

qint32 OpalColorBox::SelectedColor() const { return SelectedCell.Color; }

// A colour the palette lacks ends as its nearest cell, so SelectedColor may then differ from the
// value passed in. A real change raises Click, even when it comes from code.
void OpalColorBox::setSelectedColor(qint32 NewSelectedColor)
{
    if (NewSelectedColor != SelectedCell.Color)
        SelectColor(NewSelectedColor);
}

QString OpalColorBox::Text() const { return SelectedCell.Name; }

WId OpalColorBox::hWnd() const { return effectiveWinId(); }

void OpalColorBox::PaintMain() { update(); }

void OpalColorBox::Refresh() { repaint(); }

void OpalColorBox::InitProperties()
{
    setFont(QFont()); // no font of its own: the container's
    m_PopupEnabled = true;
    rebuildPalette(ap8x2, 0);
}

bool OpalColorBox::ReadProperties(const QVariantMap& values)
{
    const OpalPropertyBag bag(values);
    const QVariant font = bag.ReadProperty(QStringLiteral("Font"), QVariant());
    if (font.canConvert<QFont>())
        setFont(font.value<QFont>());
    // The fields are set directly, so the colours bring no PropertyChanged; setFont and setEnabled
    // can still send theirs through changeEvent. The defaults equal those in WriteProperties and
    // must change with them. If the palette is refused, the font, colours and flags stay applied
    // and the result is false.
    m_BackColor = toColor(bag.ReadProperty(QStringLiteral("BackColor"), DefaultBackColor));
    m_ForeColor = toColor(bag.ReadProperty(QStringLiteral("ForeColor"), DefaultForeColor));
    const qint32 palette = bag.ReadProperty(QStringLiteral("Palette"), 0).toInt();
    setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    m_PopupEnabled = bag.ReadProperty(QStringLiteral("PopupEnabled"), true).toBool();
    const qint32 color = toColor(bag.ReadProperty(QStringLiteral("SelectedColor"), 0));
    const bool built = rebuildPalette(palette, color);
    PaintMain();
    return built;
}

QVariantMap OpalColorBox::WriteProperties() const
{
    OpalPropertyBag bag;
    bag.WriteProperty(QStringLiteral("Font"), font(), QVariant());
    bag.WriteProperty(QStringLiteral("SelectedColor"), SelectedCell.Color, 0);
    bag.WriteProperty(QStringLiteral("BackColor"), m_BackColor, DefaultBackColor);
    bag.WriteProperty(QStringLiteral("ForeColor"), m_ForeColor, DefaultForeColor);
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("Palette"), m_Palette, 0);
    bag.WriteProperty(QStringLiteral("PopupEnabled"), m_PopupEnabled, true);
    return bag.values();
}

qint32 OpalColorBox::lastError() const { return m_lastError; }

QString OpalColorBox::errorString() const
{
    return m_lastError == OpalErrTypeMismatch ? QStringLiteral("Type mismatch") : QString();
}

bool OpalColorBox::isPopupOpen() const { return picPopup->isVisible(); }

QSize OpalColorBox::sizeHint() const { return {DesignWidth, height()}; }

QSize OpalColorBox::minimumSizeHint() const { return {MinimumWidth, height()}; }

// Establishes a palette and selects its cell nearest to a colour, without notices or Click.
// A mode outside 0 to 13 leaves the control as it was.
bool OpalColorBox::rebuildPalette(qint32 palette, qint32 color)
{
    if (!m_grid->BuildPalette(palette)) {
        m_lastError = OpalErrTypeMismatch;
        return false;
    }
    m_lastError = 0;
    m_Palette = palette;
    // The ramp is built round the colour before the nearest cell is sought, so that the search
    // runs on the grid as it now stands. The active and hover cells came from the old palette,
    // hence their flags cleared below.
    if (m_grid->HasRamp) {
        m_grid->RampBase = m_grid->FindRampBase(color);
        m_grid->BuildRamp();
    }
    picPopup->SizePopup();
    SelectedCell = m_grid->FindNearestCell(color);
    ActiveCell.Used = false;
    picPopup->HoverCell.Used = false;
    return true;
}

void OpalColorBox::SetSelectedCell(const PaletteCell& cell)
{
    // The cell is stored before any signal, so a handler that reads SelectedColor or Text gets the
    // new one. Picking the selected colour again raises no Click; it only repaints when the active
    // colour differs, as the face may be showing that one.
    if (cell.Color != SelectedCell.Color) {
        SelectedCell = cell;
        Q_EMIT PropertyChanged(QStringLiteral("SelectedColor"));
        Q_EMIT PropertyChanged(QStringLiteral("Text"));
        OpalAccessible::selectionChanged(this);
        Q_EMIT Click();
        PaintMain();
    } else if (SelectedCell.Color != ActiveCell.Color) {
        PaintMain();
    }
}

void OpalColorBox::SetActiveCell(const PaletteCell& cell)
{
    if (cell.Color == ActiveCell.Color)
        return;
    ActiveCell = cell;
    Q_EMIT PropertyChanged(QStringLiteral("ActiveColor"));
    Q_EMIT PropertyChanged(QStringLiteral("ActiveText"));
    Q_EMIT Change(ActiveCell.Color);
    PaintMain();
}

void OpalColorBox::SelectColor(qint32 color)
{
    if (m_grid->HasRamp) {
        m_grid->RampBase = m_grid->FindRampBase(color);
        m_grid->BuildRamp();
        if (picPopup->isVisible())
            picPopup->PaintRampCells();
    }
    SetSelectedCell(m_grid->FindNearestCell(color));
}

bool OpalColorBox::HasFocus() const { return hasFocus(); }

// The height follows the font; the width never goes below the minimum (a size constraint).
void OpalColorBox::AdjustSize()
{
    // setFixedHeight can bring a resize event, which calls this method again; the flag ends that
    // recursion. A font 13.2 pixels high gives 21.2, so a height of 21.
    if (!InAdjustSize) {
        InAdjustSize = true;
        const QFontMetricsF metrics(font());
        setFixedHeight(int(units::roundToLong(metrics.height() + 8)));
        InAdjustSize = false;
    }
    // A resize closes the pop-up fully: it would otherwise be left hidden with its hover
    // timer still running.
    ClosePopup();
}

void OpalColorBox::DrawDropButton(bool pressed)
{
    if (pressed == ButtonDown)
        return;
    ButtonDown = pressed;
    ButtonRect = OpalFace::buttonRect(width(), height());
    update(QRect(ButtonRect.Left, ButtonRect.Top, ButtonRect.Right - ButtonRect.Left,
                 ButtonRect.Bottom - ButtonRect.Top));
}

void OpalColorBox::clickFace()
{
    if (m_PopupEnabled) {
        if (picPopup->isVisible())
            ClosePopup();
        else
            ShowPopup();
        return;
    }
    ClosePopup();
    Q_EMIT Popup();
}

void OpalColorBox::ShowPopup()
{
    if (picPopup->isVisible())
        return;
    const QRect control(mapToGlobal(QPoint(0, 0)), size());
    const QScreen* where = screen();
    const QRect available = where ? where->availableGeometry() : QRect(QPoint(0, 0), control.size());
    picPopup->open(control, available);
    if (m_grid->HasRamp)
        tmrHover->setEnabled(true);
    PaintMain();
}

void OpalColorBox::ClosePopup()
{
    if (picPopup->isVisible())
        picPopup->hide(); // the pop-up's hide ends the tracking (popupHidden)
}

// However the pop-up went away (closed here, or dismissed by the window system), the hover
// timer stops and the face shows the selected colour again.
void OpalColorBox::popupHidden()
{
    tmrHover->setEnabled(false);
    PaintMain();
}

void OpalColorBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool open = picPopup->isVisible();
    OpalFace::Look look;
    look.Width = width();
    look.Height = height();
    look.BackColor = m_BackColor;
    look.ForeColor = m_ForeColor;
    look.Font = font();
    look.Focused = HasFocus();
    // Swatch and name change source together: the active cell while the pop-up is open, the
    // selected one otherwise. ShowPopup and popupHidden repaint for that reason.
    look.SwatchColor = open ? ActiveCell.Color : SelectedCell.Color;
    look.Text = open ? ActiveCell.Name : SelectedCell.Name;
    look.ButtonDown = ButtonDown;
    OpalFace::PaintMain(painter, look);
    ButtonRect = OpalFace::buttonRect(width(), height());
}

void OpalColorBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AdjustSize();
}

void OpalColorBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Q_EMIT PropertyChanged(QStringLiteral("Font"));
        AdjustSize();
        Refresh();
    } else if (event->type() == QEvent::EnabledChange && Enabled() != m_ownEnabled) {
        // EnabledChange also arrives when a parent is enabled or disabled; comparing with the last
        // own state sends the notice only when the box's own setting changed.
        m_ownEnabled = Enabled();
        Q_EMIT PropertyChanged(QStringLiteral("Enabled"));
    }
}

void OpalColorBox::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    ClosePopup();
}

void OpalColorBox::focusInEvent(QFocusEvent*) { PaintMain(); }

// Opening the pop-up moves the keyboard to it for a while; only a real loss of focus closes it.
void OpalColorBox::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason)
        ClosePopup();
    PaintMain();
}

void OpalColorBox::keyPressEvent(QKeyEvent* event)
{
    // Space with Shift, Ctrl or Alt is left to others, and so is Escape while no pop-up is open,
    // which lets a surrounding dialog close on it.
    const auto chords = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (event->key() == Qt::Key_Space && !(event->modifiers() & chords)) {
        clickFace();
    } else if (event->key() == Qt::Key_Escape && picPopup->isVisible()) {
        ClosePopup();
    } else {
        event->ignore();
        return;
    }
    event->accept();
}

void OpalColorBox::mousePressEvent(QMouseEvent* event)
{
    m_pressedOnFace = event->button() == Qt::LeftButton;
    DrawDropButton(true);
}

void OpalColorBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    DrawDropButton(event->buttons() == Qt::LeftButton && ButtonRect.contains(p.x(), p.y()));
}

void OpalColorBox::mouseReleaseEvent(QMouseEvent* event)
{
    DrawDropButton(false);
    // A click needs a left press on this box and a left release anywhere on its face, not just on
    // the button. The flag is cleared before clickFace, which may run the host's code through
    // Popup.
    const bool click = m_pressedOnFace && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressedOnFace = false;
    if (click)
        clickFace();
}

void OpalColorBox::mouseDoubleClickEvent(QMouseEvent*)
{
    // m_pressedOnFace is not set here, so the release that ends a double click does not call
    // clickFace a second time.
    DrawDropButton(true);
    Q_EMIT DblClick();
}
