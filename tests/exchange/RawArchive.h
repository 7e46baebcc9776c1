#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

// An entry of a hand-made archive: a name, its bytes, and whether it is a link.
struct RawEntry {
    QByteArray name;
    QByteArray content;
    bool link = false;
    zip_uint32_t mode = 0; // a Unix file mode to keep with the entry
};

// An archive written without our layer, so that it can hold what we never write.
inline void writeRawArchive(const QString& path, const QList<RawEntry>& entries)
{
    QFile::remove(path);
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const RawEntry& entry : entries) {
        void* copy = std::malloc(size_t(entry.content.size()));
        std::memcpy(copy, entry.content.constData(), size_t(entry.content.size()));
        zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(entry.content.size()), 1);
        const zip_int64_t index = zip_file_add(archive, entry.name.constData(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << entry.name.constData();
        if (entry.link || entry.mode) {
            const zip_uint32_t mode = entry.link ? zip_uint32_t(S_IFLNK | 0777) : entry.mode;
            ASSERT_EQ(zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, mode << 16), 0);
        }
    }
    ASSERT_EQ(zip_close(archive), 0);
}
