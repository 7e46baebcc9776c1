#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace platform {

class DataGrid;

// A grid's rows as text: a line of the visible columns' captions, then one line per row with
// their shown texts, separated by tabs; CR LF ends each line; UTF-8. Tabs and line breaks
// inside a caption or a cell become blanks.
class GridExport {
public:
    // Told after each row how many of how many rows are done, for a long export's progress.
    using Progress = std::function<void(int done, int rows)>;

    explicit GridExport(const DataGrid& grid) : grid_(grid) {}

    QStringList lines(const Progress& progress = {}) const;
    // Appends (or writes anew) to the file; false when it cannot be written.
    bool write(const QString& path, bool append, const Progress& progress = {}) const;

    static QString flat(QString text);

private:
    struct ShownCell {
        QVariant value;
        QString text;
    };
    QString storedText(int column, int row, ShownCell& before) const;
    static bool sameValue(const QVariant& a, const QVariant& b);

    const DataGrid& grid_;
};

} // namespace platform
