#include "core/MainDb.h"

#include "platform/Paths.h"

namespace core {

platform::Database& MainDB()
{
    static platform::Database db;
    return db;
}

QString mainDbFile() { return platform::Paths::dataFile(QString::fromLatin1(MainDbName)); }

platform::OpenResult openMainDB() { return MainDB().open(mainDbFile(), platform::OpenMode::DataFile); }

void closeMainDB()
{
    if (MainDB().isOpen())
        MainDB().close();
}

} // namespace core
