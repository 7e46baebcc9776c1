#pragma once

// The colour box: a one-line colour chooser that looks like a drop-down list and opens a
// palette of coloured cells. This is the one public header of libcolorbox.

#include <memory>

#include <QString>
#include <QVariantMap>
#include <QWidget>

#if defined(COLORBOX_LIBRARY)
#define COLORBOX_EXPORT Q_DECL_EXPORT
#else
#define COLORBOX_EXPORT Q_DECL_IMPORT
#endif

class OpalPaletteGrid;
class OpalPopup;
class OpalTimer;

// The palette modes: hues x levels of the main grid, and x ramp rows where a shade ramp exists.
enum OpalPalette : qint32 {
    ap8x2 = 0,
    ap9x3 = 1,
    ap8x8 = 2,
    ap16x8 = 3,
    ap24x8 = 4,
    ap24x10 = 5,
    ap8x4x4 = 6,
    ap8x8x6 = 7,
    ap12x6x6 = 8,
    ap16x8x6 = 9,
    ap24x8x6 = 10,
    ap32x8x6 = 11,
    ap24x3 = 12,
    ap8x3 = 13,
};

// The identity and member numbers hosts knew the control by; kept for reference and logs.
inline constexpr const char* OpalProgId = "OpalColorCtrl.OpalColorBox";
namespace OpalDispId {
inline constexpr qint32 Text = 0x68030000;
inline constexpr qint32 SelectedColor = 0x68030001;
inline constexpr qint32 PopupEnabled = 0x68030002;
inline constexpr qint32 Palette = 0x68030003;
inline constexpr qint32 ForeColor = 0x68030004;
inline constexpr qint32 Font = 0x68030005;
inline constexpr qint32 Enabled = 0x68030006;
inline constexpr qint32 BackColor = 0x68030007;
inline constexpr qint32 ActiveText = 0x68030008;
inline constexpr qint32 ActiveColor = 0x68030009;
inline constexpr qint32 PaintMain = 0x60030019;
inline constexpr qint32 Refresh = 0x6003001C;
inline constexpr qint32 hWnd = 0x6803001D;
} // namespace OpalDispId
namespace OpalEventId {
inline constexpr qint32 Click = 1;
inline constexpr qint32 Change = 2;
inline constexpr qint32 DblClick = 3;
inline constexpr qint32 Popup = 4;
} // namespace OpalEventId

// Error number of a palette mode outside 0 to 13.
inline constexpr qint32 OpalErrTypeMismatch = 13;

// A rectangle in pixels; Right and Bottom lie one past the last pixel.
struct OpalRect {
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;

    bool contains(qint32 x, qint32 y) const { return Left <= x && x < Right && Top <= y && y < Bottom; }
    bool operator==(const OpalRect&) const = default;
};

// A colour as hue, saturation and luminance, each on a scale of 0 to 240.
struct HLSColor {
    qint32 Hue = 0;
    qint32 Saturation = 0;
    qint32 Luminance = 0;

    bool operator==(const HLSColor&) const = default;
};

// One cell of the pop-up palette; a cell with Used false stands for no cell.
struct PaletteCell {
    bool InMainGrid = false;
    OpalRect Bounds;
    qint32 Color = 0; // &HBBGGRR
    qint32 Hue = 0;
    qint32 Saturation = 0;
    qint32 Luminance = 0;
    bool Chromatic = false;
    QString Name;
    bool Used = false;
};

class COLORBOX_EXPORT OpalColorBox : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ProgID", "OpalColorCtrl.OpalColorBox")
    Q_CLASSINFO("Description", "Opal AxtiveX Color Control")
    Q_PROPERTY(qint32 ActiveColor READ ActiveColor)
    Q_PROPERTY(QString ActiveText READ ActiveText)
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(qint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(qint32 Palette READ Palette WRITE setPalette)
    Q_PROPERTY(bool PopupEnabled READ PopupEnabled WRITE setPopupEnabled)
    Q_PROPERTY(qint32 SelectedColor READ SelectedColor WRITE setSelectedColor)
    Q_PROPERTY(QString Text READ Text)

public:
    explicit OpalColorBox(QWidget* parent = nullptr);
    ~OpalColorBox() override;

    // The colour under the pointer while the pop-up is open, and its name.
    qint32 ActiveColor() const;
    QString ActiveText() const;
    // Colours may be &HBBGGRR or a system colour &H800000xx.
    qint32 BackColor() const;
    void setBackColor(qint32 NewBackColor);
    bool Enabled() const;
    qint32 ForeColor() const;
    void setForeColor(qint32 NewForeColor);
    // Sets/Returns the palette mode, which determines the no of hue, luminescence and
    // saturation combinations. A mode outside 0 to 13 is refused: false, lastError() 13 and
    // the control kept as it was.
    qint32 Palette() const;
    bool setPalette(qint32 NewPalette);
    using QWidget::setPalette;
    bool PopupEnabled() const;
    void setPopupEnabled(bool NewPopupEnabled);
    // Always the colour of a palette cell: setting a colour selects the nearest cell.
    qint32 SelectedColor() const;
    void setSelectedColor(qint32 NewSelectedColor);
    QString Text() const;
    // The native window the control is drawn in.
    WId hWnd() const;

    // Schedules the face to be drawn; Refresh draws it at once.
    void PaintMain();
    void Refresh();

    // Persistence: a fresh control, loading stored values (no events), saving them. Only
    // values that differ from their defaults are written.
    void InitProperties();
    bool ReadProperties(const QVariantMap& bag);
    QVariantMap WriteProperties() const;

    // The error of the last refused call: 0 for none, or OpalErrTypeMismatch.
    qint32 lastError() const;
    QString errorString() const;

    bool isPopupOpen() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The selected colour changed: a cell picked in the pop-up, or SelectedColor set from code.
    void Click();
    // The active colour changed while the pop-up is open; the argument is the active colour
    // itself (direct connections only).
    void Change(qint32& NewActiveColor);
    void DblClick();
    // A click or the space bar on the face while PopupEnabled is false.
    void Popup();
    // The property-changed notice a container or property sheet listens to.
    void PropertyChanged(const QString& PropertyName);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class OpalPopup;
    friend class OpalBoxAccessible;

    bool rebuildPalette(qint32 palette, qint32 color);
    void SetSelectedCell(const PaletteCell& cell);
    void SetActiveCell(const PaletteCell& cell);
    void SelectColor(qint32 color);
    bool HasFocus() const;
    void AdjustSize();
    void DrawDropButton(bool pressed);
    void clickFace();
    void ShowPopup();
    void ClosePopup();
    void popupHidden();
    void setError(qint32 number);

    bool m_PopupEnabled = true;
    qint32 m_Palette = ap8x2;
    qint32 m_BackColor = qint32(0x80000005u);
    qint32 m_ForeColor = qint32(0x80000012u);
    std::unique_ptr<OpalPaletteGrid> m_grid;
    PaletteCell SelectedCell;
    PaletteCell ActiveCell;
    OpalRect ButtonRect;
    bool ButtonDown = false;
    bool InAdjustSize = false;
    bool m_pressedOnFace = false;
    bool m_ownEnabled = true;
    qint32 m_lastError = 0;
    OpalTimer* tmrHover;
    OpalPopup* picPopup;
};
