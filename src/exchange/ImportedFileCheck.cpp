#include "exchange/ImportedFileCheck.h"

#include "core/DataFileCheck.h"
#include "core/Logs.h"

#include <QDir>

namespace exchange {

bool importedFileSound(const QString& path, const QString& logPath)
{
    const core::DataFileVerdict verdict = core::judgeDataFile(path, core::DataFileCheck::Whole);
    if (verdict.ok())
        return true;
    core::AppendLogLine(logPath, core::dataFileFaultText(verdict, QStringLiteral("The imported data file \"%1\"")
                                                                      .arg(QDir::toNativeSeparators(path)))
                                     + QStringLiteral("  Nothing was imported."));
    return false;
}

} // namespace exchange
