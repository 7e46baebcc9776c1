#include "charts/TextWidths.h"

namespace charts {
namespace {

// A chart uses one or two fonts and the BMI chart three or four, and every chart shares the
// widths; more are the odd ones.
constexpr int KeptFonts = 12;
// More than any profile's labels and values; beyond it the texts are measured and shaped again.
constexpr int KeptWidths = 100000;

} // namespace

TextWidths& TextWidths::shared()
{
    static TextWidths widths;
    return widths;
}

TextWidths::FontTexts& TextWidths::entryFor(const QFont& font, const QSize& dpi)
{
    for (int index = 0; index < m_fonts.size(); ++index) {
        if (m_fonts[index].dpi == dpi && m_fonts[index].font == font) {
            if (index > 0)
                m_fonts.move(index, 0);
            FontTexts& texts = m_fonts.first();
            if (texts.widths.size() > KeptWidths)
                texts.widths.clear();
            if (texts.glyphs.size() > KeptWidths)
                texts.glyphs.clear();
            return texts;
        }
    }
    if (m_fonts.size() >= KeptFonts)
        m_fonts.removeLast();
    m_fonts.prepend(FontTexts{font, dpi, {}, {}});
    return m_fonts.first();
}

} // namespace charts
