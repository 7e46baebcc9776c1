// Shows the charts window for a sample profile, on a copy of the shipped data file in a temporary
// folder, inside a stand-in for the main window (the goal summary panel on top, the charts in the
// view area below it). --profile ID picks the profile (-1 or -2, default -1); --zoom N also opens
// the magnified window of chart N; --properties N the chart properties window of chart N; --drop
// NAME drops the list of that name; --scroll N scrolls the charts down N pixels; with
// --screenshot FILE the screen is saved to FILE once everything is drawn, and the demo quits.

#include "calendar/GoalStats.h"
#include "calendar/frmMain1.h"
#include "charts/ChartMenu.h"
#include "charts/ChartState.h"
#include "charts/NRGraph.h"
#include "charts/frmGraphProperties.h"
#include "charts/frmGraphs.h"
#include "charts/frmGraphsZoom.h"
#include "core/DataAccess.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/OptionSet.h"
#include "core/Options.h"
#include "journal/NutrientLoaders.h"
#include "platform/DataCombo.h"
#include "platform/Paths.h"
#include "units/NumberText.h"
#include "units/Twips.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The main window's default size less its navigation frame, menu bar and summary panel.
constexpr int DesignViewWidth = 8345;
constexpr int DesignViewHeight = 6045;

bool openDataFile(const QString& folder)
{
    platform::Paths::setDataDir(folder);
    if (!QFile::copy(platform::Paths::shippedFile(QStringLiteral("tlg2x.dat")), core::mainDbFile()))
        return false;
    QFile::setPermissions(core::mainDbFile(), QFile::ReadOwner | QFile::WriteOwner);
    return core::openMainDB().ok();
}

void useProfile(const QString& personId)
{
    core::MainState& state = core::mainState();
    state.ErrorLogPath = core::errorLogFile();
    core::LoadControlValues(true);
    state.CurrentPersonID = personId;
    state.BackColor = 0xFFE0C0;
    state.NutTargetID = core::LookupValueBound(QStringLiteral("NutTargetID"), QStringLiteral("people"),
                                               QStringLiteral("PersonID = ?"), {personId.toInt()})
                            .toInt();
    journal::LoadNutrientList();
    journal::FillSelectedNutrientsArray();
    journal::LoadNutritionTargets();
}

// The main window's client area: the summary panel and, below it, the view area.
class MainWindowStandIn : public QWidget {
public:
    MainWindowStandIn()
    {
        setWindowTitle(QStringLiteral("Trimlog Vexa"));
        panel = new calendar::frmMain1(this);
        panel->Form_Load();
        calendar::UpdateStats();
        charts = new charts::frmGraphs(this);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const int panelHeight = units::twipsToPx(calendar::frmMain1::DesignHeight);
        panel->setGeometry(0, 0, width(), panelHeight);
        core::MainState& state = core::mainState();
        state.ViewAreaWidth = int(units::pixelsToTwips(width()));
        state.ViewAreaHeight = int(units::pixelsToTwips(height() - panelHeight));
        charts->setGeometry(0, panelHeight, width(), height() - panelHeight);
    }

public:
    calendar::frmMain1* panel;
    charts::frmGraphs* charts;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    units::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("profile"), QStringLiteral("Profile id."), QStringLiteral("id"), QStringLiteral("-1")});
    parser.addOption({QStringLiteral("zoom"), QStringLiteral("Magnify chart N."), QStringLiteral("n")});
    parser.addOption({QStringLiteral("properties"), QStringLiteral("Chart properties of chart N."), QStringLiteral("n")});
    parser.addOption({QStringLiteral("drop"), QStringLiteral("Drop the list of this name."), QStringLiteral("name")});
    parser.addOption({QStringLiteral("scroll"), QStringLiteral("Scroll the charts down by N pixels."), QStringLiteral("n")});
    parser.addOption({QStringLiteral("screenshot"), QStringLiteral("Save the screen and quit."), QStringLiteral("file")});
    parser.process(app);

    QTemporaryDir folder;
    if (!folder.isValid() || !openDataFile(folder.path()))
        return 1;
    useProfile(parser.value(QStringLiteral("profile")));

    core::MainState& state = core::mainState();
    state.LastViewWidth = DesignViewWidth;
    state.LastViewHeight = DesignViewHeight;
    state.CurrentFormName = QStringLiteral("frmGraphs");
    MainWindowStandIn main;
    main.resize(1000, 900);
    main.move(20, 20);
    main.show();

    QTimer::singleShot(300, [&] {
        if (parser.isSet(QStringLiteral("scroll")))
            main.charts->SSScroll1->verticalScrollBar()->setValue(parser.value(QStringLiteral("scroll")).toInt());
        if (parser.isSet(QStringLiteral("drop"))) {
            if (auto* list = main.charts->findChild<platform::DataCombo*>(parser.value(QStringLiteral("drop"))))
                list->setDroppedDown(true);
        }
        if (parser.isSet(QStringLiteral("zoom")))
            charts::frmGraphsZoom::Magnify(parser.value(QStringLiteral("zoom")).toInt());
        if (parser.isSet(QStringLiteral("properties"))) {
            const int chart = parser.value(QStringLiteral("properties")).toInt();
            charts::SetChartMenuItems(main.charts->gphGraph(chart), main.charts);
            auto* properties = new charts::frmGraphProperties(&main);
            properties->setAttribute(Qt::WA_DeleteOnClose);
            properties->show();
        }
    });
    if (parser.isSet(QStringLiteral("screenshot"))) {
        QTimer::singleShot(1500, [&] {
            QApplication::primaryScreen()->grabWindow(0).save(parser.value(QStringLiteral("screenshot")));
            QFile log(core::errorLogFile());
            if (log.open(QIODevice::ReadOnly))
                std::fputs(log.readAll().constData(), stderr);
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
