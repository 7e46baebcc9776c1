#pragma once

#include <QString>

namespace core {

// A control of a window, given the object name its window and the tests know it by.
template <typename W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

template <typename W>
W* named(W* widget, const char* name)
{
    return named(widget, QString::fromLatin1(name));
}

} // namespace core
