#pragma once

#include <QString>
#include <QVariant>

namespace calendar {

// The current profile's id (kept as text by the program) as a bound value: a whole number when
// the text is one, as PersonID columns hold it; the text itself otherwise, which matches no row.
inline QVariant profileParam(const QString& personId)
{
    bool ok = false;
    const qlonglong id = personId.trimmed().toLongLong(&ok);
    return ok ? QVariant(id) : QVariant(personId);
}

} // namespace calendar
