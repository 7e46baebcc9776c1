// Opens the tools window on a temporary copy of the shipped data file with one made-up profile.
//   tools_demo [--tool 0|1|2] [--calculate] [--activity 0|1|2] [--metric] [--notice]
// --calculate presses the shown tool's Calculate button; --activity chooses a caloric-needs column;
// --notice shows the notice the first activation shows until it is declined.

#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "tools/ToolsEntry.h"
#include "tools/frmTools.h"
#include "units/NumberText.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool openDemoData(const QString& folder, bool metric)
{
    platform::Paths::setDataDir(folder);
    const QString target = core::mainDbFile();
    if (!QFile::copy(platform::Paths::shippedFile(QStringLiteral("tlg2x.dat")), target))
        return false;
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    if (!core::openMainDB().ok())
        return false;
    platform::Database& db = core::MainDB();
    const QVariantList profile = metric ? QVariantList{88, 1, 0.5, 1, 78} : QVariantList{195, 1, 1.5, 5, 10};
    bool ok = db.execute(QStringLiteral("INSERT INTO people (PersonID, PersonName, Goal, GoalMethodID, "
                                        "GoalMethodLbsWeek, BirthDate, HeightFeet, HeightInches, GenderID) "
                                        "VALUES (1, 'Alex', ?1, ?2, ?3, '1980-05-14', ?4, ?5, 1)"),
                         profile);
    const double scale = metric ? 0.4536 : 1;
    const QDate start(2026, 1, 5);
    for (int week = 0; week < 8; ++week) {
        ok = ok && db.execute(QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (1, ?, ?)"),
                              {start.addDays(7 * week), std::round((228 - 1.6 * week) * scale * 10) / 10});
    }
    ok = ok && db.execute(QStringLiteral("INSERT INTO measurements (PersonID, RecordID, ThisDate, Waist) "
                                         "VALUES (1, 1, '2026-02-20', ?)"),
                          {metric ? 99 : 39});
    return ok;
}

void setProfileState(bool metric, bool notice)
{
    core::Options& options = core::options();
    options.UomID = metric ? 2 : 1;
    options.UomDisplay = metric ? QStringLiteral("Kg") : QStringLiteral("Lbs");
    options.MedicalDisclaimer = !notice;
    core::MainState& state = core::mainState();
    state.CurrentPersonID = QStringLiteral("1");
    state.BackColor = 0xFFE0C0;
    state.FirstWeightDate = QDate(2026, 1, 5);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tools_demo"));
    units::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("tool"), QStringLiteral("Tool row."), QStringLiteral("row"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("activity"), QStringLiteral("Caloric-needs column."), QStringLiteral("column")});
    parser.addOption({QStringLiteral("calculate"), QStringLiteral("Press Calculate.")});
    parser.addOption({QStringLiteral("metric"), QStringLiteral("A metric profile.")});
    parser.addOption({QStringLiteral("notice"), QStringLiteral("Show the notice first.")});
    parser.process(app);

    QTemporaryDir folder;
    const bool metric = parser.isSet(QStringLiteral("metric"));
    if (!folder.isValid() || !openDemoData(folder.path(), metric)) {
        std::fprintf(stderr, "The demo's data file could not be prepared.\n");
        return 1;
    }
    setProfileState(metric, parser.isSet(QStringLiteral("notice")));
    tools::ShowTools(parser.value(QStringLiteral("tool")).toInt());
    tools::frmTools* window = tools::toolsState().frmTools;
    if (!window)
        return 1;
    if (parser.isSet(QStringLiteral("activity")))
        window->optBMRActivity.at(parser.value(QStringLiteral("activity")).toInt())->setChecked(true);
    if (parser.isSet(QStringLiteral("calculate"))) {
        for (QPushButton* button : {window->cmdCalculate, window->cmdBMRCalculate, window->cmdBodyFatCalculate}) {
            if (button->isVisible())
                button->click();
        }
    }
    const int result = app.exec();
    core::closeMainDB();
    return result;
}
