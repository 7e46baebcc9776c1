#include "platform/GridExport.h"

#include "platform/DataGrid.h"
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

QStringList GridExport::lines() const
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
    for (int row = 0; row < grid_.rows(); ++row) {
        const DataGrid::Bookmark mark = grid_.rows_->bookmarkAt(row);
        QStringList cells;
        for (int column : shown)
            cells.append(flat(grid_.cellText(column, mark)));
        lines.append(cells.join(u'\t'));
    }
    return lines;
}

bool GridExport::write(const QString& path, bool append) const
{
    QFile file(path);
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!file.open(mode))
        return false;
    QByteArray bytes;
    for (const QString& line : lines())
        bytes += line.toUtf8() + "\r\n";
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace platform
