#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>

namespace charts {

// Text widths in device pixels already measured, and texts already shaped into glyphs, by font
// and resolution (dots per inch across and down). Measuring and drawing shape the text anew
// each time, and a long chart measures and draws thousands of labels that stay the same from
// one drawing to the next and from one chart to the next (a magnified chart repeats the charts
// window's labels; the BMI chart repeats the same few numbers in hundreds of cells).
class TextWidths {
public:
    // The widths every drawing surface on the screen shares.
    static TextWidths& shared();

    // The width of text as measure() gives it, measured only the first time.
    template <typename Measure>
    double width(const QFont& font, const QSize& dpi, const QString& text, Measure measure)
    {
        QHash<QString, double>& known = entryFor(font, dpi).widths;
        auto found = known.constFind(text);
        if (found == known.cend())
            found = known.insert(text, measure());
        return *found;
    }

    // The glyphs of text as shape() lays them out, shaped only the first time.
    template <typename Shape>
    const QList<QGlyphRun>& glyphs(const QFont& font, const QSize& dpi, const QString& text, Shape shape)
    {
        QHash<QString, QList<QGlyphRun>>& known = entryFor(font, dpi).glyphs;
        auto found = known.constFind(text);
        if (found == known.cend())
            found = known.insert(text, shape());
        return *found;
    }

private:
    struct FontTexts {
        QFont font;
        QSize dpi;
        QHash<QString, double> widths;
        QHash<QString, QList<QGlyphRun>> glyphs;
    };
    FontTexts& entryFor(const QFont& font, const QSize& dpi);

    QList<FontTexts> m_fonts; // the font used last comes first
};

} // namespace charts
