#pragma once

#include <QObject>

namespace core {

// What a command changed of what the windows show.
enum class DataChange {
    // Foods, recipes or exercises added, edited or deleted (with the journal rows of deleted ones).
    Catalogue,
    // A target set edited or another one chosen.
    Targets,
    // The nutrients the journal shows.
    Nutrients,
    // The options: units, profiles' rows, colours, what the calendar and the charts show.
    Options,
    // Journal rows written by a window for another one to show (Today's Plan).
    Journal,
    // Another profile is current.
    Profile,
    // Nobody is logged on: no window shows a profile's data.
    LogOff,
};

// The one notice of a change. A command announces what it changed once it is stored; every window
// that shows rows of the data file listens and shows what the file now holds for the profile now
// current (at LogOff, nothing of any profile). A listener connects with itself as the context, so
// a window that goes stops listening.
class DataChanges : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed(core::DataChange change);
    // Rows of the data file were written by any door (a weight typed, a journal row edited, a
    // command): a window that shows what other windows write re-reads. Sent from the event loop
    // after the commit, once for the writes since the last one.
    void stored();
};

DataChanges& dataChanges();
void announceDataChange(DataChange change);

} // namespace core
