#pragma once

#include <QString>

namespace exchange {

// A control of a window, given the object name its window knows it by.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace exchange
