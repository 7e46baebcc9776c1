#pragma once

#include <QString>

namespace dbtool {

// An output file written under a temporary name beside its final one and renamed into place only
// when complete, so a failed build never leaves a half-written file under the real name.
class StagedFile {
public:
    // Removes a temporary file that an earlier failed build left behind.
    explicit StagedFile(const QString& finalPath);
    // Removes the temporary file unless it was committed.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    QString path() const { return m_tempPath; }
    // Renames the temporary file over the final one.
    void commit();

private:
    QString m_finalPath;
    QString m_tempPath;
    bool m_committed = false;
};

} // namespace dbtool
