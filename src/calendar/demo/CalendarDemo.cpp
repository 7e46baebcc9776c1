// Shows the calendar window alone, over a temporary data folder with one profile and two months
// of weights. Usage: calendar_demo [width height] (pixels; default 900 x 620), or
// calendar_demo picker for the date picker over a date box.
#include "calendar/frmCalendar.h"
#include "calendar/frmData.h"
#include "core/WindowHelpers.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/OptionSet.h"
#include "core/Options.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "units/NumberText.h"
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

// One profile whose weight goes down with a few bumps over the last seven weeks.
void addSampleProfile()
{
    platform::Database& db = core::MainDB();
    db.execute(QStringLiteral("INSERT INTO people (PersonID, PersonName, Goal, BackColor, GenderID) "
                              "VALUES (1, 'Sample', 160, ?, 1)"),
               {0xFFE0C0});
    const QDate today = platform::Clock::today();
    double weight = 192.4;
    double previous = 0;
    const double steps[] = {-0.6, 0.4, -1.2, -0.2, 0.8, -1.0, -0.4};
    for (int day = 48, k = 0; day >= 1; --day, ++k) {
        if (day % 4 == 1)
            continue; // a few days without a weigh-in
        weight += steps[k % 7];
        const double loss = previous == 0 ? 0 : previous - weight;
        db.execute(QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (1, ?, ?, ?)"),
                   {today.addDays(-day), qRound(weight * 10) / 10.0, qRound(loss * 100) / 100.0});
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
    core::MainState& state = core::mainState();
    state.CurrentPersonID = QStringLiteral("1");
    state.BackColor = 0xFFE0C0;
    addSampleProfile();
    state.LastWeightDate = platform::Clock::today().addDays(-1);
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
