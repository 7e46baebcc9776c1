#pragma once

#include <QDate>
#include <QDateTime>

namespace platform {

// The program's one source of the current date and time, so that tests can fix it.
class Clock {
public:
    static QDate today();
    static QDateTime now();

    // Test seam: from now on today() and now() answer this moment; an invalid one lets the
    // system clock answer again.
    static void setFixed(const QDateTime& moment);
    static void reset();
};

} // namespace platform
