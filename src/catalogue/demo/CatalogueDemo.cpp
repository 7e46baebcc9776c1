// Opens one catalogue window on a temporary copy of the shipped data file with one made-up profile.
//   catalogue_demo [--window nutrients|targets|exercises|conversion]

#include "catalogue/frmNutTargets.h"
#include "catalogue/frmSelectedNutrients.h"
#include "catalogue/frmSetupExercises.h"
#include "catalogue/frmUpdateActivities.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "journal/NutrientLoaders.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "units/NumberText.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

bool openDemoData(const QString& folder)
{
    platform::Paths::setDataDir(folder);
    const QString target = core::mainDbFile();
    if (!QFile::copy(platform::Paths::shippedFile(QStringLiteral("tlg2x.dat")), target))
        return false;
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    if (!core::openMainDB().ok())
        return false;
    core::mainState().CurrentPersonID = QStringLiteral("1");
    core::mainState().NutTargetID = 13;
    core::mainState().BackColor = 0xFFE0C0;
    return core::MainDB().execute(
               QStringLiteral("INSERT INTO people (PersonID, PersonName, NutTargetID) VALUES (1, 'Alex', 13)")) &&
           journal::LoadNutrientList() && journal::FillSelectedNutrientsArray();
}

std::unique_ptr<QDialog> makeWindow(const QString& name)
{
    if (name == QLatin1String("targets"))
        return std::make_unique<catalogue::frmNutTargets>();
    if (name == QLatin1String("exercises"))
        return std::make_unique<catalogue::frmSetupExercises>();
    if (name == QLatin1String("conversion"))
        return std::make_unique<catalogue::frmUpdateActivities>();
    return std::make_unique<catalogue::frmSelectedNutrients>();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("catalogue_demo"));
    units::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("window"), QStringLiteral("nutrients, targets, exercises or conversion."),
                      QStringLiteral("name"), QStringLiteral("nutrients")});
    parser.process(app);

    QTemporaryDir folder;
    if (!folder.isValid() || !openDemoData(folder.path())) {
        std::fprintf(stderr, "catalogue_demo: the demo data could not be prepared\n");
        return 1;
    }
    std::unique_ptr<QDialog> window = makeWindow(parser.value(QStringLiteral("window")));
    window->show();
    return app.exec();
}
