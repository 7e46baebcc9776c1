#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

namespace dbtool {

// Where each kind of shipped content lives in the data folder.
class DataFolder {
public:
    explicit DataFolder(const QString& root) : m_root(root) {}

    QString schema() const { return m_root.filePath(QStringLiteral("schema.sql")); }
    QString rows() const { return m_root.filePath(QStringLiteral("rows")); }
    QString foods() const { return m_root.filePath(QStringLiteral("foods")); }
    QString exercises() const { return m_root.filePath(QStringLiteral("exercises.csv")); }
    QString samples() const { return m_root.filePath(QStringLiteral("samples")); }
    QString foodexer() const { return m_root.filePath(QStringLiteral("foodexer")); }

    // The *.csv files of a folder by full path, sorted by name (code-point order, whatever the
    // locale); none when the folder does not exist.
    static QStringList csvFiles(const QString& dir);

private:
    QDir m_root;
};

} // namespace dbtool
