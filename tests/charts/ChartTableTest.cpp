// Every chart of the charts window, and the BMI chart, over profiles of unusual shape: each chart's
// points are worked out here from the data file's rows, and each is drawn on screen and printed
// with no value axis holding more labels than fit. The same charts then take the redraws the
// program makes (no box, the new look drawn) and a typed range without data (a readable frame).
#include "ChartWindowsFixture.h"
#include "ChartsFixture.h"

#include "ProfileGenerator.h"
#include "RecordingSurface.h"
#include "charts/BmiChart.h"
#include "charts/ChartLayout.h"
#include "charts/ChartPainter.h"
#include "charts/NRGraph.h"
#include "charts/ChartsHooks.h"
#include "charts/RedrawChart.h"
#include "charts/ctlBMI.h"
#include "charts/frmGraphs.h"
#include "charts/frmGraphsZoom.h"
#include "core/DesktopHelpers.h"
#include "platform/DataCombo.h"
#include "platform/PrintCapture.h"
#include "platform/Printer.h"
#include "support/Responder.h"
#include "units/DateText.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

using charts::NRGraph;
using platform::PrintedItem;

// Named: the test files of this program are built together.
namespace charttable {

constexpr int CaloriesID = 1;
constexpr int BurnedID = 101;

struct Day {
    QDate day;
    double value;
};

// One profile shape: its rows, the quantity chart 3 shows, and the weights the BMI chart marks in
// the person's row (5 ft 10 in), as the columns they snap to by hand (0: that marker is off the
// chart or the chart is in kilograms).
struct ProfileCase {
    const char* name;
    int uomId = 1;
    double goal = 150;
    QList<Day> weights;
    QList<Day> meals;     // calories of one journal row
    QList<Day> exercises; // calories burned of one journal row
    QList<Day> chests;    // one measurement row each
    int nutrientId = CaloriesID;
    int currentColumn = 0;
    int startColumn = 0;
    int goalColumn = 0;
    std::function<void(platform::Database&)> generate; // rows written by the benchmark's generator
};

QList<Day> daily(const QDate& first, const QList<double>& values, int step = 1)
{
    QList<Day> days;
    for (int i = 0; i < values.size(); ++i)
        days << Day{first.addDays(qint64(i) * step), values[i]};
    return days;
}

const QList<ProfileCase>& profileCases()
{
    static const QList<ProfileCase> cases = {
        {"one weight", 1, 150, {{QDate(2004, 3, 1), 200}}, {}, {}, {}, CaloriesID, 200, 200, 150, {}},
        {"one week", 1, 150, daily(QDate(2004, 2, 29), {200, 199.5, 199, 198.5, 198.2, 197.6, 197}),
         daily(QDate(2004, 3, 1), {1800, 2250, 1975.5}), {}, {}, CaloriesID, 195, 200, 150, {}},
        {"two weights in one week", 1, 150, {{QDate(2004, 3, 1), 200}, {QDate(2004, 3, 3), 197.5}}, {}, {}, {},
         CaloriesID, 200, 200, 150, {}},
        {"a gap of months", 1, 150,
         {{QDate(2005, 1, 3), 190}, {QDate(2005, 1, 5), 189}, {QDate(2005, 6, 6), 180}, {QDate(2005, 6, 8), 179.5}},
         {{QDate(2005, 1, 3), 2100}, {QDate(2005, 6, 8), 1900}}, {}, daily(QDate(2005, 1, 3), {42, 41.5}, 154),
         CaloriesID, 180, 190, 150, {}},
        {"kilograms", 2, 80, daily(QDate(2010, 5, 3), {90, 89.4, 88.7, 88.1}, 7),
         daily(QDate(2010, 5, 3), {2000, 1850, 1920}), {}, daily(QDate(2010, 5, 3), {104, 103, 101.5}, 7),
         CaloriesID, 0, 0, 0, {}},
        {"no food", 1, 150, daily(QDate(2008, 9, 1), {175, 174, 174.5, 173}, 4), {}, {}, {}, CaloriesID, 175, 175,
         150, {}},
        {"exercises only", 1, 150, {{QDate(2006, 3, 1), 170}, {QDate(2006, 3, 4), 169}}, {},
         {{QDate(2006, 3, 1), 300}, {QDate(2006, 3, 3), 500}, {QDate(2006, 3, 4), 250}}, {}, BurnedID, 170, 170, 150,
         {}},
        {"a goal above the start weight", 1, 180, daily(QDate(2012, 1, 2), {150, 152, 155, 157}, 7),
         daily(QDate(2012, 1, 2), {2600, 2900, 3100}, 7), {}, daily(QDate(2012, 1, 2), {38, 38.5, 39}, 14),
         CaloriesID, 155, 150, 180, {}},
        {"twenty years", 1, 150, {}, {}, {}, {}, CaloriesID, 0, 0, 0,
         [](platform::Database& db) {
             bench::ProfileSpec spec;
             spec.personId = Person;
             spec.lastDay = QDate(2026, 8, 31);
             spec.minMeals = 1;
             spec.maxMeals = 2;
             spec.maxExercises = 1;
             spec.measurementDays = 28;
             QString error;
             ASSERT_TRUE(bench::writeProfile(db, spec, &error)) << error.toStdString();
         }},
    };
    return cases;
}

// A chart's points: its x labels and values.
struct Points {
    QStringList labels;
    QList<double> values;
};

// The value axis's labels of a drawing: texts that end left of the frame and stand above its bottom.
QList<QRectF> valueLabels(const QList<QRectF>& texts, const QRectF& frame)
{
    QList<QRectF> labels;
    for (const QRectF& text : texts) {
        if (text.right() <= frame.left() - 100 && text.top() < frame.bottom())
            labels << text;
    }
    std::sort(labels.begin(), labels.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    return labels;
}

// A few labels, each at least a text height from the next.
void expectLabelsFit(const QList<QRectF>& labels, const std::string& where)
{
    EXPECT_GE(labels.size(), 2) << where;
    for (int i = 1; i < labels.size(); ++i)
        ASSERT_GE(labels[i].top() - labels[i - 1].top(), labels[i - 1].height() - 0.5) << where << ", label " << i;
}

class ChartTableTest : public ChartWindowsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ChartWindowsTest::SetUp();
        platform::Printer::resetStandard();
    }
    void TearDown() override
    {
        platform::Printer::resetStandard();
        ChartWindowsTest::TearDown();
    }

    const ProfileCase& shape() const { return profileCases()[GetParam()]; }
    std::string where(int chart, const char* what) const
    {
        return std::string(shape().name) + ", chart " + std::to_string(chart) + ", " + what;
    }

    void writeProfile()
    {
        const ProfileCase& profile = shape();
        if (!profile.generate)
            addPerson(Person); // the generator writes its own
        exec("UPDATE people SET Goal = ? WHERE PersonID = ?", {profile.goal, Person});
        for (const Day& weight : profile.weights)
            addWeight(Person, weight.day, weight.value);
        for (const Day& meal : profile.meals)
            addMeal(Person, meal.day, meal.value);
        for (const Day& exercise : profile.exercises)
            addExercise(Person, exercise.day, int(exercise.value));
        for (const Day& chest : profile.chests)
            addMeasurement(Person, chest.day, chest.value);
        if (profile.generate)
            profile.generate(db);
        core::options().UomID = profile.uomId;
        core::options().NutrientID = profile.nutrientId;
    }

    QList<QVariantList> rows(const QString& sql)
    {
        const auto result = db.query(sql, {Person});
        EXPECT_TRUE(result.has_value()) << db.lastError().text().toStdString();
        return result ? result->rows : QList<QVariantList>{};
    }

    // What each chart must show, from the data file's rows.
    Points dailyPoints(const QString& sql)
    {
        Points points;
        for (const QVariantList& row : rows(sql)) {
            points.labels << units::shortDate(row[0].toDate());
            points.values << row[1].toDouble();
        }
        return points;
    }
    Points weightPoints()
    {
        return dailyPoints("SELECT ThisDate, ThisWeight FROM weight_loss WHERE PersonID = ? ORDER BY ThisDate");
    }
    // The start column, then each week (from its Sunday) with its weigh-ins' losses summed, a
    // weigh-in's loss being the weight before it less its own (the first one's 0).
    Points weeklyLosses()
    {
        Points points{{QString()}, {0}};
        double previous = 0;
        QDate week;
        for (const QVariantList& row : rows("SELECT ThisDate, ThisWeight FROM weight_loss WHERE PersonID = ? "
                                            "ORDER BY ThisDate")) {
            const QDate day = row[0].toDate();
            const double weight = row[1].toDouble();
            const double loss = week.isValid() ? previous - weight : 0;
            const QDate sunday = day.addDays(-(day.dayOfWeek() % 7));
            if (sunday != week) {
                points.labels << units::shortDate(sunday);
                points.values << 0;
                week = sunday;
            }
            points.values.last() += loss;
            previous = weight;
        }
        return points;
    }
    Points chart3Points()
    {
        const QString table = shape().nutrientId == BurnedID ? "activities" : "meals";
        return dailyPoints("SELECT ThisDate, Sum(Calories) FROM " + table
                           + " WHERE PersonID = ? AND IsPlanned = 0 GROUP BY ThisDate ORDER BY ThisDate");
    }
    Points chestPoints()
    {
        return dailyPoints("SELECT ThisDate, Chest FROM measurements WHERE PersonID = ? AND Chest IS NOT NULL "
                           "ORDER BY ThisDate");
    }
    Points expected(int chart)
    {
        switch (chart) {
        case 1:
            return weeklyLosses();
        case 2:
            return weightPoints();
        case 3:
            return chart3Points();
        default:
            return chestPoints();
        }
    }
    // A chart is drawn when its days span two dates; chart 1 when the weigh-ins do.
    bool hasData(int chart)
    {
        const Points days = chart == 1 ? weightPoints() : expected(chart);
        return days.labels.size() >= 2 && days.labels.first() != days.labels.last();
    }

    static Points shown(const NRGraph* chart)
    {
        Points points;
        for (int column = 0; column < chart->model().Data.columnCount(); ++column) {
            points.labels << chart->model().Data.at(0, column).toString();
            points.values << chart->model().Data.at(1, column).toDouble();
        }
        return points;
    }

    void expectPoints(int chart, const Points& want) { expectPointsOn(window->gphGraph(chart), chart, want); }
    void expectPointsOn(const NRGraph* graph, int chart, const Points& want)
    {
        const Points got = shown(graph);
        ASSERT_EQ(got.labels, want.labels) << where(chart, "labels");
        ASSERT_EQ(got.values.size(), want.values.size()) << where(chart, "values");
        for (int i = 0; i < want.values.size(); ++i)
            ASSERT_NEAR(got.values[i], want.values[i], 1e-9) << where(chart, "value ") << i;
    }

    // The chart as the screen draws it, recorded at the control's size in twips.
    void expectScreenAxisFits(int chart, const char* what)
    {
        NRGraph* graph = window->gphGraph(chart);
        charts::ChartModel model = graph->model();
        RecordingSurface surface(units::pixelsToTwips(graph->width()), units::pixelsToTwips(graph->height()));
        charts::RefreshChart(surface, model);
        const QList<RecordingSurface::Op> boxes = surface.ofKind(RecordingSurface::Op::Kind::Box);
        ASSERT_FALSE(boxes.isEmpty()) << where(chart, what) << ": no frame on screen";
        QList<QRectF> texts;
        for (const RecordingSurface::Op& op : surface.ofKind(RecordingSurface::Op::Kind::Text))
            texts << op.rect;
        expectLabelsFit(valueLabels(texts, boxes.first().rect), where(chart, what) + " on screen");
        EXPECT_GT(graph->HighScale(), graph->LowScale() - 1e-9) << where(chart, what);
    }

    void expectPrintedAxisFits(int chart, const char* what)
    {
        platform::PrintCapture capture(folders.dataDir());
        tests::Responder responder;
        responder.expectBox("Print Chart", platform::Answer::Ok);
        QTest::mouseClick(window->cmdPrint[chart], Qt::LeftButton);
        ASSERT_EQ(capture.documents().size(), 1) << where(chart, what);
        QList<QRectF> texts;
        QRectF frame;
        for (const PrintedItem& item : capture.documents()[0].items) {
            if (item.kind == PrintedItem::Kind::Text)
                texts << item.rect;
            else if (item.kind == PrintedItem::Kind::Box && frame.isNull())
                frame = item.rect;
        }
        ASSERT_FALSE(frame.isNull()) << where(chart, what) << ": no printed frame";
        expectLabelsFit(valueLabels(texts, frame), where(chart, what) + " printed");
    }

    void expectNoData(int chart)
    {
        EXPECT_FALSE(window->pnlNoData[chart]->isHidden()) << where(chart, "no data");
        EXPECT_FALSE(window->cmdRedraw[chart]->isEnabled()) << where(chart, "no data");
        EXPECT_FALSE(window->cmdPrint[chart]->isEnabled()) << where(chart, "no data");
        EXPECT_FALSE(window->cmdZoom[chart]->isEnabled()) << where(chart, "no data");
        EXPECT_FALSE(window->gphGraph(chart)->model().Data.isAllocated()) << where(chart, "no data");
    }

    // The BMI chart marks the person's current, starting and goal weights in their row.
    void expectBmiMarkers()
    {
        const ProfileCase& profile = shape();
        const charts::BmiLayout layout = charts::bmiLayout(false);
        const charts::BmiColors colors = charts::bmiColors(core::GetNumColors());
        const QImage& image = window->ctlBMI1->surfaceImage();
        const int row = 70 - 58; // 5 ft 10 in
        // The colour most of the cell's inner pixels have (its text covers fewer).
        auto fill = [&](int pounds) {
            const QRectF cell(layout.LabelWidth + (pounds - 110) / 5 * layout.ColumnWidth, (row + 1) * layout.RowHeight,
                              layout.ColumnWidth, layout.RowHeight);
            QHash<QRgb, int> counts;
            for (int y = px(cell.top()) + 1; y < px(cell.bottom()); ++y) {
                for (int x = px(cell.left()) + 1; x < px(cell.right()); ++x)
                    ++counts[image.pixel(x, y)];
            }
            const auto most = std::max_element(counts.cbegin(), counts.cend());
            return most == counts.cend() ? QColor() : QColor(most.key());
        };
        // Where markers share a column the current weight's colour wins, then the starting one's.
        if (profile.goalColumn != 0 && profile.goalColumn != profile.currentColumn
            && profile.goalColumn != profile.startColumn) {
            EXPECT_EQ(fill(profile.goalColumn), units::toQColor(colors.GoalWeight)) << profile.name;
        }
        if (profile.startColumn != 0 && profile.startColumn != profile.currentColumn) {
            EXPECT_EQ(fill(profile.startColumn), units::toQColor(colors.StartingWeight)) << profile.name;
        }
        if (profile.currentColumn != 0) {
            EXPECT_EQ(fill(profile.currentColumn), units::toQColor(colors.CurrentWeight)) << profile.name;
        }
    }
};

TEST_P(ChartTableTest, EveryChartShowsItsRowsReadably)
{
    writeProfile();
    // The test main's responder fails the test on any box.
    openCharts(QString::number(Person));
    ASSERT_TRUE(charts::chartState().GraphsDrawn) << shape().name;
    for (int chart = 1; chart <= 4; ++chart) {
        if (!hasData(chart)) {
            expectNoData(chart);
            continue;
        }
        expectPoints(chart, expected(chart));
        EXPECT_GT(seriesPixels(window->gphGraph(chart), chart), 0) << where(chart, "drawn");
        expectScreenAxisFits(chart, "whole history");
        expectPrintedAxisFits(chart, "whole history");
    }
    expectBmiMarkers();
    EXPECT_TRUE(errorLogLines().isEmpty()) << errorLogLines().join('\n').toStdString();
}

TEST_P(ChartTableTest, TheProgramsRedrawsDrawTheNewLookWithoutABox)
{
    writeProfile();
    charts::installChartsHooks();
    openCharts(QString::number(Person));
    for (int chart = 1; chart <= 4; ++chart) {
        if (!hasData(chart))
            continue;
        // Chart properties' OK: the labels are stored, then the window redraws the chart.
        core::options().ShowDataLabels[chart] = true;
        charts::RedrawChart(window->gphGraph(chart), window.get(), 0);
        EXPECT_TRUE(window->gphGraph(chart)->DataLabels()) << where(chart, "properties");
        expectPoints(chart, expected(chart));
        // Program Options' OK: the same through the change the options window announces.
        core::options().ShowGridlines[chart] = false;
        core::announceDataChange(core::DataChange::Options);
        EXPECT_FALSE(window->gphGraph(chart)->GridLines()) << where(chart, "options");
        expectPoints(chart, expected(chart));
        // A magnified window takes the charts window's range over and draws it.
        charts::frmGraphsZoom* zoom = charts::frmGraphsZoom::Magnify(chart);
        ASSERT_NE(zoom, nullptr);
        processEvents();
        expectPointsOn(zoom->gphGraph(chart), chart, expected(chart));
        zoom->close();
        processEvents();
    }
    EXPECT_TRUE(errorLogLines().isEmpty()) << errorLogLines().join('\n').toStdString();
}

TEST_P(ChartTableTest, ATypedRangeWithoutDataDrawsAReadableFrame)
{
    writeProfile();
    openCharts(QString::number(Person));
    for (int chart = 1; chart <= 4; ++chart) {
        if (!hasData(chart))
            continue;
        setRange(window->cboBegDates[chart], "1/1/1990", window->cboEndDates[chart], "1/2/1990");
        QTest::mouseClick(window->cmdRedraw[chart], Qt::LeftButton);
        const int startColumn = chart == 1 ? 1 : 0;
        EXPECT_EQ(window->gphGraph(chart)->model().Data.columnCount(), startColumn) << where(chart, "empty range");
        expectScreenAxisFits(chart, "empty range");
        expectPrintedAxisFits(chart, "empty range");
    }
    EXPECT_TRUE(errorLogLines().isEmpty()) << errorLogLines().join('\n').toStdString();
}

// A quantity chosen for chart 3 that has no journal rows: its notice, never the figures of the
// quantity before it, on the charts window and on the magnified window.
class QuantityChoiceTest : public ChartWindowsTest {
protected:
    void SetUp() override
    {
        ChartWindowsTest::SetUp();
        addPerson(Person);
        addWeight(Person, QDate(2006, 3, 1), 170);
        addWeight(Person, QDate(2006, 3, 4), 169);
        addExercise(Person, QDate(2006, 3, 1), 300);
        addExercise(Person, QDate(2006, 3, 3), 500);
        addExercise(Person, QDate(2006, 3, 4), 250);
        core::options().NutrientID = BurnedID;
    }

    static QList<double> values(const NRGraph* chart)
    {
        QList<double> found;
        for (int column = 0; column < chart->model().Data.columnCount(); ++column)
            found << chart->model().Data.at(1, column).toDouble();
        return found;
    }
};

TEST_F(QuantityChoiceTest, AQuantityWithoutRowsShowsTheNoticeOnEitherWindow)
{
    openCharts(QString::number(Person));
    NRGraph* chart = window->gphGraph(3);
    ASSERT_EQ(values(chart), (QList<double>{300, 500, 250}));

    window->cboNutrientID->setValue(CaloriesID);
    window->cboNutrientID_Click();
    EXPECT_EQ(window->lblGraphTitle3[1]->text(), "Total Calories Consumed by Day");
    EXPECT_FALSE(chart->model().Data.isAllocated());
    EXPECT_FALSE(window->pnlNoData[3]->isHidden());
    EXPECT_TRUE(window->pnlNoData[3]->text().startsWith("- Not Enough Data Yet to View this Chart -"));
    for (QPushButton* button : {window->cmdRedraw[3], window->cmdPrint[3], window->cmdZoom[3]})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // A resize draws nothing on it.
    window->resize(window->size() + QSize(120, 0));
    processEvents();
    EXPECT_FALSE(chart->model().Data.isAllocated());

    // Back to the burned calories: drawn again, the notice gone, the buttons on.
    window->cboNutrientID->setValue(BurnedID);
    window->cboNutrientID_Click();
    EXPECT_EQ(values(chart), (QList<double>{300, 500, 250}));
    EXPECT_TRUE(window->pnlNoData[3]->isHidden());
    for (QPushButton* button : {window->cmdRedraw[3], window->cmdPrint[3], window->cmdZoom[3]})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();

    // The magnified window the same.
    charts::frmGraphsZoom* zoom = charts::frmGraphsZoom::Magnify(3);
    ASSERT_NE(zoom, nullptr);
    processEvents();
    EXPECT_EQ(values(zoom->gphGraphN), (QList<double>{300, 500, 250}));
    zoom->cboNutrientID->setValue(CaloriesID);
    zoom->cboNutrientID_Click();
    EXPECT_EQ(zoom->lblGraphTitle3[1]->text(), "Total Calories Consumed by Day");
    EXPECT_FALSE(zoom->gphGraphN->model().Data.isAllocated());
    EXPECT_FALSE(zoom->pnlNoData->isHidden());
    EXPECT_FALSE(zoom->cmdRedraw->isEnabled());
    EXPECT_FALSE(zoom->cmdPrint->isEnabled());
    zoom->cboNutrientID->setValue(BurnedID);
    zoom->cboNutrientID_Click();
    EXPECT_EQ(values(zoom->gphGraphN), (QList<double>{300, 500, 250}));
    EXPECT_TRUE(zoom->pnlNoData->isHidden());
    EXPECT_TRUE(zoom->cmdRedraw->isEnabled());
    EXPECT_TRUE(errorLogLines().isEmpty()) << errorLogLines().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Profiles, ChartTableTest, ::testing::Range(0, int(profileCases().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             QString name = QString::fromLatin1(profileCases()[info.param].name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

} // namespace charttable
