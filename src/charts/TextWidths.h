#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>

namespace charts {

// Text widths in device pixels already measured, by font and resolution (dots per inch across
// and down). Measuring shapes the text anew each time, and a long chart measures thousands of
// labels that stay the same from one drawing to the next and from one chart to the next (a
// magnified chart repeats the charts window's labels).
class TextWidths {
public:
    // The widths every drawing surface on the screen shares.
    static TextWidths& shared();

    // The width of text as measure() gives it, measured only the first time.
    template <typename Measure>
    double width(const QFont& font, const QSize& dpi, const QString& text, Measure measure)
    {
        QHash<QString, double>& known = widthsFor(font, dpi);
        auto found = known.constFind(text);
        if (found == known.cend())
            found = known.insert(text, measure());
        return *found;
    }

private:
    struct FontWidths {
        QFont font;
        QSize dpi;
        QHash<QString, double> widths;
    };
    QHash<QString, double>& widthsFor(const QFont& font, const QSize& dpi);

    QList<FontWidths> m_fonts; // the font used last comes first
};

} // namespace charts
