#include "platform/GridExport.h"

#include "platform/DataGrid.h"
#include "platform/GridCellText.h"
#include "platform/GridRows.h"

#include <QFile>

namespace platform {

QString GridExport::flat(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

QStringList GridExport::lines(const Progress& progress) const
{
    QList<int> shown;
    QStringList captions;
    for (int i = 0; i < grid_.columns().count(); ++i) {
        if (grid_.columns()[i].isVisible()) {
            shown.append(i);
            captions.append(flat(grid_.columns()[i].caption()));
        }
    }
    QStringList lines{captions.join(u'\t')};
    const DataGrid::Bookmark current = grid_.bookmark();
    for (int row = 0; row < grid_.rows(); ++row) {
        const DataGrid::Bookmark mark = grid_.rows_->bookmarkAt(row);
        QStringList cells;
        for (int column : shown)
            cells.append(flat(mark == current ? grid_.cellText(column, mark) : storedText(column, row)));
        lines.append(cells.join(u'\t'));
        if (progress)
            progress(row + 1, grid_.rows());
    }
    return lines;
}

// A row other than the current one has no edit pending: its text is its stored value's, read by
// its place (looking each cell's row up by its bookmark made a long export take minutes).
QString GridExport::storedText(int column, int row) const
{
    const GridColumn& c = grid_.columns()[column];
    return c.isNull() ? QString() : GridCellText::display(c, grid_.rows_->value(row, c));
}

bool GridExport::write(const QString& path, bool append, const Progress& progress) const
{
    QFile file(path);
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!file.open(mode))
        return false;
    QByteArray bytes;
    for (const QString& line : lines(progress))
        bytes += line.toUtf8() + "\r\n";
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace platform
