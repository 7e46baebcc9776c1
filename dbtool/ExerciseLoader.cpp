#include "dbtool/ExerciseLoader.h"

#include "dbtool/CsvFile.h"
#include "dbtool/Decimal.h"
#include "dbtool/SqliteDb.h"
#include "dbtool/TableWriter.h"

#include <QFileInfo>
#include <QHash>

namespace dbtool {

void ExerciseLoader::loadFile(const QString& path)
{
    if (QFileInfo::exists(path))
        load(CsvFile::read(path));
}

void ExerciseLoader::load(const CsvFile& csv)
{
    csv.requireColumns({QStringLiteral("ActivityID"), QStringLiteral("ActivityDesc"), QStringLiteral("MET"),
                        QStringLiteral("Duration"), QStringLiteral("Amount"), QStringLiteral("Pace"),
                        QStringLiteral("Sets"), QStringLiteral("Reps")});
    TableWriter writer(m_db, QStringLiteral("activities_list"),
                       {QStringLiteral("ActivityID"), QStringLiteral("ActivityDesc"), QStringLiteral("Duration"),
                        QStringLiteral("Amount"), QStringLiteral("Pace"), QStringLiteral("Sets"),
                        QStringLiteral("Reps"), QStringLiteral("Calories"), QStringLiteral("RecordTypeID"),
                        QStringLiteral("IsModified")});
    QHash<qint64, int> linesById;
    for (const CsvRow& row : csv.rows()) {
        const qint64 id = csv.requiredInteger(row, QStringLiteral("ActivityID"));
        if (linesById.contains(id))
            throw csv.errorAt(row, QStringLiteral("duplicate ActivityID %1 (first at line %2)")
                                       .arg(id)
                                       .arg(linesById.value(id)));
        linesById.insert(id, row.line);
        const double met = csv.requiredNumber(row, QStringLiteral("MET"));
        const double minutes = csv.requiredNumber(row, QStringLiteral("Duration"));
        if (met <= 0 || minutes <= 0)
            throw csv.errorAt(row, QStringLiteral("MET and Duration must be above 0"));
        const qint64 calories = units::roundToLong(exact(met * 68 * minutes / 60));
        try {
            writer.write({id, csv.requiredText(row, QStringLiteral("ActivityDesc")), minutes,
                          sqlText(csv.text(row, QStringLiteral("Amount"))),
                          sqlText(csv.text(row, QStringLiteral("Pace"))),
                          sqlText(csv.text(row, QStringLiteral("Sets"))),
                          sqlText(csv.text(row, QStringLiteral("Reps"))),
                          calories, qint64(1), qint64(0)});
        } catch (const BuildError& error) {
            throw csv.errorAt(row, QStringLiteral("cannot add the exercise: %1").arg(error.message()));
        }
    }
}

} // namespace dbtool
