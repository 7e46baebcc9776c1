#pragma once

#include "dbtool/BuildError.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace dbtool {

// One record of a CSV file and the line it starts on.
struct CsvRow {
    int line = 0;
    QStringList fields;
};

// A UTF-8 CSV file with a header of column names (RFC 4180 quoting). An empty field means
// unknown. Every malformed input throws a BuildError naming the file and line.
class CsvFile {
public:
    static CsvFile read(const QString& path);
    // name is what messages call the file.
    static CsvFile parse(const QByteArray& bytes, const QString& name);

    const QString& name() const { return m_name; }
    const QStringList& header() const { return m_header; }
    const std::vector<CsvRow>& rows() const { return m_rows; }
    int headerLine() const { return 1; }

    // Fails unless every column is in required or optional, and every required one is present.
    void requireColumns(const QStringList& required, const QStringList& optional = {}) const;
    bool hasColumn(const QString& column) const { return m_header.contains(column); }

    // Field access by column name; a column that is not in the header reads as empty.
    QString text(const CsvRow& row, const QString& column) const;
    QString requiredText(const CsvRow& row, const QString& column) const;
    std::optional<double> number(const CsvRow& row, const QString& column) const;
    double requiredNumber(const CsvRow& row, const QString& column) const;
    qint64 requiredInteger(const CsvRow& row, const QString& column) const;
    QDate requiredDate(const CsvRow& row, const QString& column) const;

    BuildError errorAt(const CsvRow& row, const QString& message) const;
    BuildError errorAt(int line, const QString& message) const;

    // The text forms used for every file, whatever the locale.
    static std::optional<double> parseNumber(const QString& text);
    static std::optional<qint64> parseInteger(const QString& text);
    static QDate parseDate(const QString& text);

private:
    CsvFile() = default;

    QString m_name;
    QStringList m_header;
    std::vector<CsvRow> m_rows;
};

} // namespace dbtool
