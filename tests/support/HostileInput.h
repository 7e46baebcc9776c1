#pragma once

#include <QList>
#include <QString>

namespace testsupport {

// One entry a user might type or paste, and what to call it when a check fails.
struct HostileInput {
    const char* name;
    QString text;
};

// Free text that a box must store exactly as typed: quotes, an SQL fragment, 10,000 characters,
// emoji (outside the basic plane) and right-to-left text.
QList<HostileInput> hostileTexts();
// Number texts out of any sensible range or in a foreign notation: 99999, -5, 1e308, NaN, "1,5".
QList<HostileInput> hostileNumbers();
// Date texts that name no day.
QList<HostileInput> impossibleDates();

} // namespace testsupport
