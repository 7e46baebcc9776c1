#pragma once

#include <QFile>
#include <QStringList>

#include "core/Logs.h"
#include "core/MainState.h"

namespace testsupport {

// "module,procedure" of each line in the error log, in order.
inline QStringList loggedProcedures()
{
    QFile file(core::mainState().ErrorLogPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList found;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList fields = line.section(QStringLiteral(" - "), 1).split(QStringLiteral(", "));
        found << fields.value(0) + u',' + fields.value(1);
    }
    return found;
}

} // namespace testsupport
