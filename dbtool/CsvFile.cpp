#include "dbtool/CsvFile.h"

#include "units/DateText.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>

namespace dbtool {
namespace {

// Splits the text into records of fields, following RFC 4180.
class CsvParser {
public:
    CsvParser(const QString& text, const QString& name) : m_text(text), m_name(name) {}

    std::vector<CsvRow> records()
    {
        std::vector<CsvRow> out;
        while (m_pos < m_text.size()) {
            CsvRow row;
            row.line = m_line;
            row.fields = record();
            if (row.fields.size() == 1 && row.fields.front().isEmpty() && !m_lastQuoted)
                throw BuildError::at(m_name, row.line, QStringLiteral("empty line"));
            out.push_back(std::move(row));
        }
        return out;
    }

private:
    QStringList record()
    {
        QStringList fields;
        for (;;) {
            fields << field();
            if (m_pos >= m_text.size())
                return fields;
            const QChar c = m_text[m_pos++];
            if (c == u',')
                continue;
            // a line end: "\n", or "\r\n"
            if (c == u'\r' && m_pos < m_text.size() && m_text[m_pos] == u'\n')
                ++m_pos;
            ++m_line;
            return fields;
        }
    }

    QString field()
    {
        m_lastQuoted = m_pos < m_text.size() && m_text[m_pos] == u'"';
        return m_lastQuoted ? quotedField() : plainField();
    }

    QString plainField()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && !isDelimiter(m_text[m_pos])) {
            if (m_text[m_pos] == u'"')
                throw BuildError::at(m_name, m_line, QStringLiteral("quote inside an unquoted field"));
            ++m_pos;
        }
        return m_text.mid(start, m_pos - start);
    }

    QString quotedField()
    {
        const int startLine = m_line;
        QString value;
        ++m_pos; // opening quote
        for (;;) {
            if (m_pos >= m_text.size())
                throw BuildError::at(m_name, startLine, QStringLiteral("quoted field is not closed"));
            const QChar c = m_text[m_pos++];
            if (c == u'"') {
                if (m_pos < m_text.size() && m_text[m_pos] == u'"') {
                    value += u'"';
                    ++m_pos;
                    continue;
                }
                if (m_pos < m_text.size() && !isDelimiter(m_text[m_pos]))
                    throw BuildError::at(m_name, m_line, QStringLiteral("text after a closing quote"));
                return value;
            }
            if (c == u'\n')
                ++m_line;
            value += c;
        }
    }

    static bool isDelimiter(QChar c) { return c == u',' || c == u'\n' || c == u'\r'; }

    const QString& m_text;
    const QString& m_name;
    qsizetype m_pos = 0;
    int m_line = 1;
    bool m_lastQuoted = false;
};

} // namespace

CsvFile CsvFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BuildError(QStringLiteral("%1: cannot read: %2").arg(path, file.errorString()));
    return parse(file.readAll(), path);
}

CsvFile CsvFile::parse(const QByteArray& bytes, const QString& name)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw BuildError(QStringLiteral("%1: not valid UTF-8").arg(name));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    std::vector<CsvRow> records = CsvParser(text, name).records();
    if (records.empty())
        throw BuildError::at(name, 1, QStringLiteral("no header line"));

    CsvFile csv;
    csv.m_name = name;
    csv.m_header = records.front().fields;
    for (const QString& column : csv.m_header) {
        if (column.isEmpty())
            throw csv.errorAt(1, QStringLiteral("empty column name"));
        if (csv.m_header.count(column) > 1)
            throw csv.errorAt(1, QStringLiteral("column \"%1\" appears twice").arg(column));
    }
    for (std::size_t i = 1; i < records.size(); ++i) {
        const CsvRow& row = records[i];
        if (row.fields.size() != csv.m_header.size())
            throw csv.errorAt(row, QStringLiteral("%1 fields where the header has %2")
                                       .arg(row.fields.size())
                                       .arg(csv.m_header.size()));
        csv.m_rows.push_back(row);
    }
    return csv;
}

void CsvFile::requireColumns(const QStringList& required, const QStringList& optional) const
{
    for (const QString& column : m_header) {
        if (!required.contains(column) && !optional.contains(column))
            throw errorAt(1, QStringLiteral("unknown column \"%1\"").arg(column));
    }
    for (const QString& column : required) {
        if (!m_header.contains(column))
            throw errorAt(1, QStringLiteral("missing column \"%1\"").arg(column));
    }
}

QString CsvFile::text(const CsvRow& row, const QString& column) const
{
    const qsizetype index = m_header.indexOf(column);
    return index < 0 ? QString() : row.fields.at(index);
}

QString CsvFile::requiredText(const CsvRow& row, const QString& column) const
{
    const QString value = text(row, column);
    if (value.isEmpty())
        throw errorAt(row, QStringLiteral("%1 is empty").arg(column));
    return value;
}

std::optional<double> CsvFile::number(const CsvRow& row, const QString& column) const
{
    const QString value = text(row, column);
    if (value.isEmpty())
        return std::nullopt;
    const auto parsed = parseNumber(value);
    if (!parsed)
        throw errorAt(row, QStringLiteral("%1 \"%2\" is not a number").arg(column, value));
    return parsed;
}

double CsvFile::requiredNumber(const CsvRow& row, const QString& column) const
{
    const auto value = number(row, column);
    if (!value)
        throw errorAt(row, QStringLiteral("%1 is empty").arg(column));
    return *value;
}

qint64 CsvFile::requiredInteger(const CsvRow& row, const QString& column) const
{
    const QString value = requiredText(row, column);
    const auto parsed = parseInteger(value);
    if (!parsed)
        throw errorAt(row, QStringLiteral("%1 \"%2\" is not a whole number").arg(column, value));
    return *parsed;
}

QDate CsvFile::requiredDate(const CsvRow& row, const QString& column) const
{
    const QString value = requiredText(row, column);
    const QDate date = parseDate(value);
    if (!date.isValid())
        throw errorAt(row, QStringLiteral("%1 \"%2\" is not a date YYYY-MM-DD").arg(column, value));
    return date;
}

BuildError CsvFile::errorAt(const CsvRow& row, const QString& message) const
{
    return errorAt(row.line, message);
}

BuildError CsvFile::errorAt(int line, const QString& message) const
{
    return BuildError::at(m_name, line, message);
}

std::optional<double> CsvFile::parseNumber(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^-?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> CsvFile::parseInteger(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^-?\\d+$"));
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!pattern.match(text).hasMatch() || !ok)
        return std::nullopt;
    return value;
}

QDate CsvFile::parseDate(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return pattern.match(text).hasMatch() ? units::fromIsoDate(text) : QDate();
}

} // namespace dbtool

