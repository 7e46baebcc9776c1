#pragma once

#include <QColor>
#include <QtGlobal>

// Colour values as the data file and settings store them: &HBBGGRR, or a system colour
// &H800000xx whose low byte names a role of the desktop's palette.
namespace units {

using OleColor = quint32;

inline constexpr OleColor SystemColorFlag = 0x80000000u;

enum class SystemColor : quint8 {
    ScrollBar = 0, Desktop = 1, ActiveCaption = 2, InactiveCaption = 3, Menu = 4, Window = 5,
    WindowFrame = 6, MenuText = 7, WindowText = 8, CaptionText = 9, ActiveBorder = 10,
    InactiveBorder = 11, AppWorkspace = 12, Highlight = 13, HighlightText = 14, ButtonFace = 15,
    ButtonShadow = 16, GrayText = 17, ButtonText = 18, InactiveCaptionText = 19,
    ButtonHighlight = 20, DarkShadow3D = 21, Light3D = 22, InfoText = 23, InfoBackground = 24,
};

constexpr OleColor systemColorValue(SystemColor c) { return SystemColorFlag | quint8(c); }
constexpr bool isSystemColor(OleColor value) { return (value & 0xFF000000u) == SystemColorFlag; }
constexpr OleColor rgbValue(int red, int green, int blue)
{
    return OleColor(red & 0xFF) | (OleColor(green & 0xFF) << 8) | (OleColor(blue & 0xFF) << 16);
}

// A system colour resolves through the application palette; an unknown index gives black.
QColor toQColor(OleColor value);
// Always a plain &HBBGGRR value (a system colour is resolved first).
OleColor fromQColor(const QColor& color);

} // namespace units
