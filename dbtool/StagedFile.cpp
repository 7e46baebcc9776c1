#include "dbtool/StagedFile.h"

#include "dbtool/BuildError.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dbtool {

StagedFile::StagedFile(const QString& finalPath)
    : m_finalPath(finalPath), m_tempPath(finalPath + QStringLiteral(".tmp"))
{
    QFile::remove(m_tempPath);
    QFile::remove(m_tempPath + QStringLiteral("-journal"));
}

StagedFile::~StagedFile()
{
    if (!m_committed) {
        QFile::remove(m_tempPath);
        QFile::remove(m_tempPath + QStringLiteral("-journal"));
    }
}

void StagedFile::commit()
{
    // rename(2) replaces the old file in one step.
    if (std::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_finalPath).constData()) != 0)
        throw BuildError(QStringLiteral("%1: cannot rename into place: %2")
                             .arg(m_finalPath, QString::fromLocal8Bit(std::strerror(errno))));
    m_committed = true;
}

} // namespace dbtool
