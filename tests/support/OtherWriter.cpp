#include "support/OtherWriter.h"

#include <sqlite3.h>

#include <cstdlib>

namespace testsupport {

QString writeFromAnotherProgram(const QString& path)
{
    sqlite3* other = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(other));
        sqlite3_close(other);
        return message;
    }
    sqlite3_busy_timeout(other, 0);
    // A write of any file: its user version, written back as it was.
    int version = 0;
    sqlite3_exec(
        other, "PRAGMA user_version",
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = values[0] ? std::atoi(values[0]) : 0;
            return 0;
        },
        &version, nullptr);
    const QByteArray write = QStringLiteral("PRAGMA user_version = %1").arg(version).toUtf8();
    QString refusal;
    // The write needs the file's write lock at once and, to commit, no reader left on it.
    for (const char* sql : {"BEGIN IMMEDIATE", write.constData(), "COMMIT"}) {
        if (sqlite3_exec(other, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            refusal = QStringLiteral("%1: %2").arg(QLatin1String(sql), QString::fromUtf8(sqlite3_errmsg(other)));
            break;
        }
    }
    sqlite3_close(other); // rolls back what a refusal left open
    return refusal;
}

} // namespace testsupport
