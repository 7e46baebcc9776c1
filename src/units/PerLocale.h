#pragma once

#include <QLocale>

#include <optional>

namespace units {

// A value worked out from the program's locale, kept until the locale changes: a long grid asks
// for it in every cell. Each caller's make() keeps a value of its own.
template <typename Make>
const auto& perLocale(Make make)
{
    thread_local QLocale known = QLocale::c();
    thread_local std::optional<decltype(make(known))> value;
    if (!value || QLocale() != known) {
        known = QLocale();
        value = make(known);
    }
    return *value;
}

} // namespace units
