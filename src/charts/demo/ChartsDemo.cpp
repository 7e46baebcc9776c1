// Shows a line chart, a bar chart and the body-mass-index chart of a made-up profile, on a copy
// of the shipped data file in a temporary folder. With --screenshot FILE it saves the screen to
// FILE once everything is drawn and quits.

#include "calendar/frmMain1.h"
#include "charts/ChartFonts.h"
#include "charts/ChartTable.h"
#include "charts/NRGraph.h"
#include "charts/ctlBMI.h"
#include "charts/frmGraphsZoomBMI.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "platform/Paths.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Twips.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

constexpr int PersonId = 1;
const QDate FirstDay(2024, 3, 3);

bool openSampleDatabase(const QString& folder)
{
    platform::Paths::setDataDir(folder);
    if (!QFile::copy(platform::Paths::shippedFile(QStringLiteral("tlg2x.dat")), core::mainDbFile()))
        return false;
    QFile::setPermissions(core::mainDbFile(), QFile::ReadOwner | QFile::WriteOwner);
    return core::openMainDB().ok();
}

QList<double> sampleWeights()
{
    return {182.4, 181.0, 181.6, 179.8, 178.2, 178.9, 177.0, 175.6, 176.2, 174.4, 173.0, 172.6, 171.2, 170.0};
}

void addSampleProfile()
{
    platform::Database& db = core::MainDB();
    db.execute(QStringLiteral("INSERT INTO people (PersonID, PersonName, Goal, HeightFeet, HeightInches, GenderID) "
                              "VALUES (?, 'Sample', 150, 5, 10, 1)"),
               {PersonId});
    const QList<double> weights = sampleWeights();
    for (int i = 0; i < weights.size(); ++i)
        db.execute(QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (?, ?, ?)"),
                   {PersonId, FirstDay.addDays(7 * i), weights.at(i)});
    core::MainState& state = core::mainState();
    state.CurrentPersonID = QString::number(PersonId);
    state.FirstWeightDate = FirstDay;
    state.LastWeightDate = FirstDay.addDays(7 * (weights.size() - 1));
    state.BackColor = 0xFFE0C0;
    state.ErrorLogPath = core::errorLogFile();
    core::options().UomID = 1;
}

// Chart 2 as the charts window sets it up: weights by day with the goal as a second line.
void setUpWeightChart(charts::NRGraph& chart)
{
    const QList<double> weights = sampleWeights();
    charts::ChartTable table(3, int(weights.size()));
    for (int i = 0; i < weights.size(); ++i) {
        table.set(0, i, units::shortDate(FirstDay.addDays(7 * i)));
        table.set(1, i, weights.at(i));
        table.set(2, i, 168.0);
    }
    chart.setChartNumber(QStringLiteral("2"));
    chart.setChartType(charts::ChartLines);
    chart.setBackColor(0xC0C0C0);
    chart.setPicture({});
    chart.SetSeriesOptions(0, 0xFF0000, 0, QStringLiteral("Lbs/Week"));
    chart.SetSeriesOptions(1, 49152, std::nullopt, QStringLiteral("Target"));
    chart.setPlotPoints(true);
    chart.setDrawWidth(2);
    chart.setGridLines(true);
    chart.setDataLabels(true);
    chart.setStagger(true);
    chart.setDisplayLegend(false);
    chart.setVerticalTickInterval(2); // a range of 16: Int(16 / 15) + 1
    chart.setHorizontalTickFrequency(1);
    chart.setLowScale(167);
    chart.setHighScale(183);
    chart.RegisterData(table);
    chart.Refresh();
}

void setUpBarChart(charts::NRGraph& chart)
{
    const QList<double> first = {3, 5, 2, 6, 4, 7};
    const QList<double> second = {2, 4, 3, 5, 5, 6};
    charts::ChartTable table(3, int(first.size()));
    for (int i = 0; i < first.size(); ++i) {
        table.set(0, i, QStringLiteral("Week %1").arg(i + 1));
        table.set(1, i, first.at(i));
        table.set(2, i, second.at(i));
    }
    chart.setTitle(QStringLiteral("Bars with a legend"));
    chart.SetSeriesOptions(0, 0xFF8000, std::nullopt, QStringLiteral("Planned"));
    chart.SetSeriesOptions(1, 0x0080FF, std::nullopt, QStringLiteral("Done"));
    chart.setDisplayLegend(true);
    chart.setLowScale(0);
    chart.setHighScale(8);
    chart.RegisterData(table);
    chart.Refresh();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    units::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption shot(QStringLiteral("screenshot"), QStringLiteral("Save the screen to <file> and quit."),
                                  QStringLiteral("file"));
    const QCommandLineOption zoom(QStringLiteral("magnified"), QStringLiteral("Show the magnified BMI window."));
    parser.addOptions({shot, zoom});
    parser.process(app);

    QTemporaryDir folder;
    if (!folder.isValid() || !openSampleDatabase(folder.path())) {
        std::fprintf(stderr, "Cannot open a copy of the shipped data file.\n");
        return 1;
    }
    addSampleProfile();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Charts"));
    window.setFont(charts::designFont(QStringLiteral("MS Sans Serif"), 8.25));
    auto* layout = new QVBoxLayout(&window);
    auto* panel = new calendar::frmMain1(&window);
    panel->Form_Load();
    panel->hide(); // only its goal is read
    auto* weight = new charts::NRGraph(&window);
    weight->setFixedSize(units::twipsToPx(13000, 3150));
    auto* bars = new charts::NRGraph(&window);
    bars->setFixedSize(units::twipsToPx(13000, 2700));
    auto* bmi = new charts::ctlBMI(&window);
    bmi->setFixedSize(units::twipsToPx(13000, 4500));
    layout->addWidget(weight);
    layout->addWidget(bars);
    layout->addWidget(bmi);
    window.show();
    window.move(0, 0);
    setUpWeightChart(*weight);
    setUpBarChart(*bars);
    bmi->DrawBMI(false);
    if (parser.isSet(zoom))
        charts::frmGraphsZoomBMI::Magnify()->move(0, 0);

    if (parser.isSet(shot)) {
        const QString file = parser.value(shot);
        QTimer::singleShot(1500, &app, [file] {
            QApplication::primaryScreen()->grabWindow(0).save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
