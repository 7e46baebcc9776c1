#include "dbtool/DataFolder.h"

#include <algorithm>

namespace dbtool {

QStringList DataFolder::csvFiles(const QString& dir)
{
    const QDir folder(dir);
    QStringList names = folder.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Unsorted);
    std::sort(names.begin(), names.end());
    QStringList paths;
    for (const QString& name : names)
        paths << folder.filePath(name);
    return paths;
}

} // namespace dbtool
