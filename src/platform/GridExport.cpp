#include "platform/GridExport.h"

#include "platform/FileModes.h"

#include "platform/DataGrid.h"
#include "platform/FileOps.h"
#include "platform/GridCellText.h"
#include "platform/GridRows.h"

#include <algorithm>
#include <cstring>

namespace platform {

QString GridExport::flat(QString text)
{
    // Most cells hold no break at all: they go out as they are, uncopied.
    const auto isBreak = [](QChar c) { return c == u'\t' || c == u'\r' || c == u'\n'; };
    if (std::none_of(text.cbegin(), text.cend(), isBreak))
        return text;
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : text) {
        if (isBreak(c))
            c = u' ';
    }
    return text;
}

QList<int> GridExport::shownColumns() const
{
    QList<int> shown;
    for (int i = 0; i < grid_.columns().count(); ++i) {
        if (grid_.columns()[i].isVisible())
            shown.append(i);
    }
    return shown;
}

// Where each shown column's value sits in a row, found once for every row.
QList<int> GridExport::placesOf(const QList<int>& shown) const
{
    QList<int> places;
    places.reserve(shown.size());
    for (int column : shown)
        places.append(grid_.rows_->placeOf(grid_.columns()[column]));
    return places;
}

void GridExport::appendCaptions(const QList<int>& shown, QByteArray& out) const
{
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (i > 0)
            out += '\t';
        out += flat(grid_.columns()[shown[i]].caption()).toUtf8();
    }
    out += "\r\n";
}

// The lines go straight into the file's bytes: a long export holds no line of its own.
QByteArray GridExport::text(const Progress& progress) const
{
    const QList<int> shown = shownColumns();
    const QList<int> places = placesOf(shown);
    QByteArray out;
    appendCaptions(shown, out);
    // A column's text of the row before, which the next row often repeats (a day's date, its meal).
    QList<ShownCell> before(shown.size());
    const DataGrid::Bookmark current = grid_.bookmark();
    for (int row = 0; row < grid_.rows(); ++row) {
        const bool isCurrent = grid_.rows_->bookmarkAt(row) == current;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (i > 0)
                out += '\t';
            if (isCurrent)
                out += flat(grid_.cellText(shown[i], current)).toUtf8();
            else
                out += storedText(shown[i], places[i], row, before[i]);
        }
        out += "\r\n";
        if (progress)
            progress(row + 1, grid_.rows());
    }
    return out;
}

// A row other than the current one has no edit pending: its text is its stored value's, read by
// its place (looking each cell's row up by its bookmark made a long export take minutes).
const QByteArray& GridExport::storedText(int column, int place, int row, ShownCell& before) const
{
    const GridColumn& c = grid_.columns()[column];
    if (c.isNull()) {
        before = {};
        return before.text;
    }
    QVariant value = grid_.rows_->valueAt(row, place);
    if (!sameValue(value, before.value)) {
        before.text = flat(GridCellText::display(c, value)).toUtf8();
        before.value = std::move(value);
    }
    return before.text;
}

// The same stored value shows the same text: the same type and equal, a number to the bit
// (0 and -0 compare equal, and a pattern may tell them apart).
bool GridExport::sameValue(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid() || a.typeId() != b.typeId() || a.isNull() != b.isNull())
        return false;
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}

bool GridExport::write(const QString& path, bool append, const Progress& progress, QString* error) const
{
    const UserFileMode userMode(path);
    return FileOps::writeFile(path, text(progress), append, error);
}

} // namespace platform
