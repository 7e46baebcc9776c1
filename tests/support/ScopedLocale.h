#pragma once

#include "units/NumberText.h"

#include <QLocale>

namespace testsupport {

// The program's locale for one test (or one case of a table), back to the test main's en_US after.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) { units::setLocale(locale); }
    ~ScopedLocale() { units::setLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
};

// The two locales the figures are checked under: a decimal point and a decimal comma.
inline QLocale englishUS() { return QLocale(QLocale::English, QLocale::UnitedStates); }
inline QLocale germanDE() { return QLocale(QLocale::German, QLocale::Germany); }

} // namespace testsupport
