#include "units/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace units {
namespace {

QColor paletteColor(quint8 index)
{
    const QPalette pal = QGuiApplication::palette();
    switch (static_cast<SystemColor>(index)) {
    case SystemColor::ScrollBar: return pal.color(QPalette::Button);
    case SystemColor::Desktop: return pal.color(QPalette::Dark);
    case SystemColor::ActiveCaption: return pal.color(QPalette::Active, QPalette::Highlight);
    case SystemColor::InactiveCaption: return pal.color(QPalette::Inactive, QPalette::Highlight);
    case SystemColor::Menu: return pal.color(QPalette::Window);
    case SystemColor::Window: return pal.color(QPalette::Base);
    case SystemColor::WindowFrame: return pal.color(QPalette::Shadow);
    case SystemColor::MenuText: return pal.color(QPalette::WindowText);
    case SystemColor::WindowText: return pal.color(QPalette::Text);
    case SystemColor::CaptionText: return pal.color(QPalette::Active, QPalette::HighlightedText);
    case SystemColor::ActiveBorder: return pal.color(QPalette::Active, QPalette::Window);
    case SystemColor::InactiveBorder: return pal.color(QPalette::Inactive, QPalette::Window);
    case SystemColor::AppWorkspace: return pal.color(QPalette::Mid);
    case SystemColor::Highlight: return pal.color(QPalette::Highlight);
    case SystemColor::HighlightText: return pal.color(QPalette::HighlightedText);
    case SystemColor::ButtonFace: return pal.color(QPalette::Button);
    case SystemColor::ButtonShadow: return pal.color(QPalette::Dark);
    case SystemColor::GrayText: return pal.color(QPalette::Disabled, QPalette::Text);
    case SystemColor::ButtonText: return pal.color(QPalette::ButtonText);
    case SystemColor::InactiveCaptionText: return pal.color(QPalette::Inactive, QPalette::HighlightedText);
    case SystemColor::ButtonHighlight: return pal.color(QPalette::Light);
    case SystemColor::DarkShadow3D: return pal.color(QPalette::Shadow);
    case SystemColor::Light3D: return pal.color(QPalette::Midlight);
    case SystemColor::InfoText: return pal.color(QPalette::ToolTipText);
    case SystemColor::InfoBackground: return pal.color(QPalette::ToolTipBase);
    }
    return QColor(Qt::black);
}

} // namespace

QColor toQColor(OleColor value)
{
    if (isSystemColor(value))
        return paletteColor(quint8(value & 0xFF));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

OleColor fromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return rgbValue(rgb.red(), rgb.green(), rgb.blue());
}

} // namespace units
