// data_check <data file>: the consistency check of the data file (support/DataCheck.h), for the
// desktop tier. Prints each finding on a line; exits 0 for a sound file, 1 with findings, 2 when
// the file cannot be opened.

#include "platform/Database.h"
#include "support/DataCheck.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        out << "usage: data_check <data file>\n";
        return 2;
    }
    platform::Database db;
    const platform::OpenResult opened = db.open(args[1], platform::OpenMode::ReadOnlyFile);
    if (!opened.ok()) {
        out << "cannot open " << args[1] << ": " << opened.message << '\n';
        return 2;
    }
    const QStringList findings = testsupport::dataFileFindings(db);
    for (const QString& finding : findings)
        out << finding << '\n';
    return findings.isEmpty() ? 0 : 1;
}
