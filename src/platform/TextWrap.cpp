#include "platform/TextWrap.h"

#include <QTextBoundaryFinder>

namespace platform {
namespace {

constexpr QChar CarriageReturn = u'\r';
constexpr QChar Blank = u' ';
constexpr QChar Tab = u'\t';

// The original compared widths in single precision.
bool wider(double lineWidth, double width) { return static_cast<float>(lineWidth) > static_cast<float>(width); }

QString trimBlanks(const QString& line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line.at(begin) == Blank)
        ++begin;
    while (end > begin && line.at(end - 1) == Blank)
        --end;
    return line.mid(begin, end - begin);
}

// Builds the lines word by word.
class LineBuilder {
public:
    LineBuilder(double width, const TextMeasure& measure) : m_width(width), m_measure(measure) { m_lines << QString(); }

    void addWord(const QString& word)
    {
        if (!wider(m_lineWidth + width(word), m_width)) {
            append(word);
        } else if (!wider(width(word), m_width)) {
            newLine();
            append(word);
        } else {
            breakWord(word);
        }
    }
    // Blanks and tabs become one blank each; a carriage return begins a line; others are dropped.
    void addSeparator(QChar c)
    {
        if (c == Blank || c == Tab)
            append(QString(Blank));
        else if (c == CarriageReturn)
            newLine();
    }
    QStringList lines() const
    {
        QStringList numbered{QString()};
        for (const QString& line : m_lines)
            numbered << trimBlanks(line);
        return numbered;
    }

private:
    double width(const QString& text) const { return static_cast<double>(m_measure(text)); }

    // A word wider than the line (a long web address) would run off the page: it begins a line of
    // its own and is broken between characters, its last piece staying for the words after it.
    void breakWord(QString rest)
    {
        if (m_lines.last().trimmed().isEmpty())
            m_lines.last().clear();
        else
            newLine();
        while (wider(width(rest), m_width)) {
            const qsizetype cut = fittingPrefix(rest);
            append(rest.left(cut));
            rest = rest.mid(cut);
            if (rest.isEmpty())
                return;
            newLine();
        }
        append(rest);
    }

    // The longest start of the text, whole characters as the reader sees them, that fits on a
    // line; at least one character, so that even a line narrower than a character moves on.
    qsizetype fittingPrefix(const QString& text) const
    {
        QList<qsizetype> ends;
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary())
            ends << end;
        qsizetype low = 0;
        qsizetype high = ends.size() - 1;
        while (low < high) {
            const qsizetype middle = (low + high + 1) / 2;
            if (wider(width(text.left(ends[middle])), m_width))
                high = middle - 1;
            else
                low = middle;
        }
        return ends.value(low, text.size());
    }

    void newLine()
    {
        m_lines << QString();
        m_lineWidth = 0;
    }
    void append(const QString& text)
    {
        m_lines.last() += text;
        m_lineWidth = static_cast<double>(m_measure(m_lines.last()));
    }

    double m_width;
    const TextMeasure& m_measure;
    QStringList m_lines;
    double m_lineWidth = 0;
};

} // namespace

QStringList wrapText(const QString& text, double width, const TextMeasure& measure)
{
    if (!text.contains(CarriageReturn) && width >= static_cast<double>(measure(text)))
        return {QString(), text};
    LineBuilder builder(width, measure);
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype wordStart = pos;
        while (pos < text.size() && text.at(pos).unicode() > 32)
            ++pos;
        builder.addWord(text.mid(wordStart, pos - wordStart));
        for (; pos < text.size() && text.at(pos).unicode() <= 32; ++pos)
            builder.addSeparator(text.at(pos));
    }
    return builder.lines();
}

} // namespace platform
