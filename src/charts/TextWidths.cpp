#include "charts/TextWidths.h"

namespace charts {
namespace {

// A chart uses one or two fonts and the BMI chart three or four, and every chart shares the
// widths; more are the odd ones.
constexpr int KeptFonts = 12;
// More than any profile's labels and values; beyond it the widths are measured again.
constexpr int KeptWidths = 100000;

} // namespace

TextWidths& TextWidths::shared()
{
    static TextWidths widths;
    return widths;
}

QHash<QString, double>& TextWidths::widthsFor(const QFont& font, const QSize& dpi)
{
    for (int index = 0; index < m_fonts.size(); ++index) {
        if (m_fonts[index].dpi == dpi && m_fonts[index].font == font) {
            if (index > 0)
                m_fonts.move(index, 0);
            if (m_fonts.first().widths.size() > KeptWidths)
                m_fonts.first().widths.clear();
            return m_fonts.first().widths;
        }
    }
    if (m_fonts.size() >= KeptFonts)
        m_fonts.removeLast();
    m_fonts.prepend(FontWidths{font, dpi, {}});
    return m_fonts.first().widths;
}

} // namespace charts
