// Shows the calendar window alone, over a temporary data folder with one profile and two months
// of weights. Usage: calendar_demo [width height] (pixels; default 900 x 620), or
// calendar_demo picker for the date picker over a date box.
#include "calendar/frmCalendar.h"
#include "calendar/Rewards.h"
#include "calendar/frmData.h"
#include "core/WindowHelpers.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/OptionSet.h"
#include "core/PendingHooks.h"
#include "core/Options.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "units/NumberText.h"
#include "units/Rounding.h"
#include "units/Twips.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool openSampleData(const QTemporaryDir& folder)
{
    platform::Paths::setDataDir(folder.path());
    const QString data = core::mainDbFile();
    if (!QFile::copy(platform::Paths::shippedFile(QStringLiteral("tlg2x.dat")), data))
        return false;
    QFile::setPermissions(data, QFile::permissions(data) | QFile::WriteOwner);
    return core::openMainDB().ok();
}

// One profile whose weight goes down with a few bumps over the last seven weeks, with its meals
// and exercises, so that the day figures show net calories.
void addSampleProfile()
{
    platform::Database& db = core::MainDB();
    db.execute(QStringLiteral("INSERT INTO people (PersonID, PersonName, Goal, BackColor, GenderID, BirthDate, "
                              "HeightFeet, HeightInches) VALUES (1, 'Sample', 160, ?, 1, '1975-06-02', 5, 10)"),
               {0xFFE0C0});
    const QDate today = platform::Clock::today();
    double weight = 192.4;
    double previous = 0;
    const double steps[] = {-0.6, 0.4, -1.2, -0.2, 0.8, -1.0, -0.4};
    const int meals[] = {2150, 1890, 2320, 1975, 2040, 2460, 1810};
    const int exercise[] = {0, 320, 0, 410, 0, 0, 280};
    int record = 0;
    for (int day = 48, k = 0; day >= 1; --day, ++k) {
        const QDate date = today.addDays(-day);
        for (int part = 0; part < 3; ++part)
            db.execute(QStringLiteral("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, Calories, IsPlanned) "
                                      "VALUES (1, ?, ?, ?, ?, 0)"),
                       {++record, date, part + 1, meals[k % 7] / 3});
        if (exercise[k % 7] > 0)
            db.execute(QStringLiteral("INSERT INTO activities (PersonID, RecordID, ThisDate, Duration, Calories, IsPlanned) "
                                      "VALUES (1, ?, ?, 45, ?, 0)"),
                       {++record, date, exercise[k % 7]});
        if (day % 4 == 1)
            continue; // a few days without a weigh-in
        weight += steps[k % 7];
        const double loss = previous == 0 ? 0 : previous - weight;
        db.execute(QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (1, ?, ?, ?)"),
                   {date, units::roundHalfAwayFromZero(weight, 1), units::roundHalfAwayFromZero(loss, 2)});
        previous = weight;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    units::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    platform::Paths::setShippedDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/trimlog"));
    QTemporaryDir folder;
    if (!folder.isValid() || !openSampleData(folder)) {
        std::fprintf(stderr, "calendar_demo: cannot prepare a data folder\n");
        return 1;
    }
    core::LoadControlValues(true);
    core::options().ShowLoss = true;
    calendar::installCalendarHooks();
    core::pendingHooks().LoadNutrientList();
    core::pendingHooks().FillSelectedNutrientsArray();
    core::pendingHooks().LoadNutritionTargets();
    core::MainState& state = core::mainState();
    state.CurrentPersonID = QStringLiteral("1");
    state.BackColor = 0xFFE0C0;
    addSampleProfile();
    state.LastWeightDate = platform::Clock::today().addDays(-1);
    core::setPendingHookLog([](const QString&) {});
    // Laid out from its design, as the main window does when it shows a working window.
    state.LastViewWidth = 8085;
    state.LastViewHeight = 5520;
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("picker")) {
        QLineEdit box(QStringLiteral("3/15/2026"));
        core::windowHelpersState().DateTarget = &box;
        calendar::frmCalendar picker;
        picker.show();
        return app.exec();
    }
    const int width = argc > 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 900;
    const int height = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 620;
    calendar::frmData window;
    window.resize(width, height);
    window.show();
    window.activateWindow();
    window.Form_Activate();
    return app.exec();
}
