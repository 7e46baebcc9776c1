#include "tools/ToolsPalette.h"

namespace tools {
namespace {

constexpr units::OleColor DesignBack = 0xE0E0E0;
constexpr units::OleColor PaleGreen = 0xC0FFC0;
constexpr units::OleColor PaleYellow = 0xC0FFFF;
constexpr units::OleColor PaleRed = 0xC0C0FF;
constexpr units::OleColor Yellow = 0x00FFFF;
constexpr units::OleColor Green = 0x00FF00;
constexpr units::OleColor Cyan = 0xFFFF00;

} // namespace

ToolsColors toolsColorsFor(double screenColors)
{
    if (screenColors <= 256)
        return {White, White, {Yellow, Green, Cyan}};
    return {DesignBack, DesignBack, {PaleGreen, PaleYellow, PaleRed}};
}

} // namespace tools
