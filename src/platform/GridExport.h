#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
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

    // The whole text, as it goes into the file.
    QByteArray text(const Progress& progress = {}) const;
    // Appends (or writes anew) to the file; false when it cannot be written, with the reason.
    bool write(const QString& path, bool append, const Progress& progress = {}, QString* error = nullptr) const;

    static QString flat(QString text);

private:
    struct ShownCell {
        QVariant value;
        QByteArray text;
    };
    QList<int> shownColumns() const;
    void appendCaptions(const QList<int>& shown, QByteArray& out) const;
    QList<int> placesOf(const QList<int>& shown) const;
    const QByteArray& storedText(int column, int place, int row, ShownCell& before) const;
    static bool sameValue(const QVariant& a, const QVariant& b);

    const DataGrid& grid_;
};

} // namespace platform
