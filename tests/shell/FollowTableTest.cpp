#include "ShellFixture.h"
#include "WindowInput.h"

#include "app/ProgramHooks.h"
#include "calendar/DateLabel.h"
#include "calendar/WeightBox.h"
#include "calendar/frmData.h"
#include "calendar/frmReward.h"
#include "core/DataChanges.h"
#include "catalogue/frmNutTargets.h"
#include "catalogue/frmRecipes.h"
#include "catalogue/frmSelectedNutrients.h"
#include "catalogue/frmSetupExercises.h"
#include "catalogue/frmSetupFoods.h"
#include "charts/ChartMenu.h"
#include "charts/NRGraph.h"
#include "charts/frmGraphProperties.h"
#include "charts/ctlBMI.h"
#include "charts/frmGraphs.h"
#include "charts/frmGraphsZoom.h"
#include "charts/frmGraphsZoomBMI.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "exchange/frmBackup.h"
#include "exchange/frmImport.h"
#include "exchange/frmRestore.h"
#include "journal/JournalColumns.h"
#include "journal/JournalWindow.h"
#include "journal/frmPlannedMeals.h"
#include "journal/frmQuickDiary.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "platform/Recordset.h"
#include "platform/SettingsKeys.h"
#include "platform/SqlParams.h"
#include "profiles/PasswordHash.h"
#include "profiles/ProfilesMenu.h"
#include "profiles/frmCrewPassword.h"
#include "profiles/frmSetup.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/frmMDI.h"
#include "support/FixtureFiles.h"
#include "support/KeyTyping.h"
#include "support/QStringPrint.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <ostream>

// The follow table: each command that changes what another open window shows, run through its
// real door while each window that shows it is open. Afterwards the window shows what a window of
// the same kind opened afresh on the file shows, holds no row the file lacks, and stores an edit
// of a row it shows (a refused write would show its box, which fails the case).
namespace shelltest {
namespace {

using platform::Answer;
namespace keys = platform::keys;

constexpr int Ann = 3;
constexpr int Bob = 4;
constexpr int Cy = 5;
constexpr int Di = 6;
const QDate Day(2024, 3, 15);

enum class Window {
    JournalDay, JournalAllDates, Planner, QuickJournal, QuickJournalHidden, Calendar, Charts, MagnifiedChart1,
    MagnifiedChart2, MagnifiedChart3, MagnifiedChart4, MagnifiedBMI,
};
// ProfileSwitched: to Bob, who has no measurement; SwitchedToNoWeighIn: to Cy, who has no weighing
// (the charts window's "Graphing Unavailable" answered No); SwitchedToNoHeight: to Di, who has
// weighings but no height.
enum class Command {
    FoodEdited, FoodDeleted, RecipeEdited, RecipeDeleted, ExerciseEdited, ExerciseDeleted, TargetsEdited,
    TargetSetChosen, TargetSetDeleted, NutrientsChosen, UnitsChanged, GoalEdited, HeightEdited, ProfileEdited,
    ProfileSwitched, LoggedOff, TodaysPlan, Restored, Imported, WeightTyped, JournalRowEdited, SwitchedToNoWeighIn,
    SwitchedToNoHeight,
};

const char* nameOf(Window window)
{
    switch (window) {
    case Window::JournalDay: return "JournalDay";
    case Window::JournalAllDates: return "JournalAllDates";
    case Window::Planner: return "Planner";
    case Window::QuickJournal: return "QuickJournal";
    case Window::QuickJournalHidden: return "QuickJournalHidden";
    case Window::Calendar: return "Calendar";
    case Window::Charts: return "Charts";
    case Window::MagnifiedChart1: return "MagnifiedChart1";
    case Window::MagnifiedChart2: return "MagnifiedChart2";
    case Window::MagnifiedChart3: return "MagnifiedChart3";
    case Window::MagnifiedChart4: return "MagnifiedChart4";
    case Window::MagnifiedBMI: return "MagnifiedBMI";
    }
    return "";
}

const char* nameOf(Command command)
{
    switch (command) {
    case Command::FoodEdited: return "FoodEdited";
    case Command::FoodDeleted: return "FoodDeleted";
    case Command::RecipeEdited: return "RecipeEdited";
    case Command::RecipeDeleted: return "RecipeDeleted";
    case Command::ExerciseEdited: return "ExerciseEdited";
    case Command::ExerciseDeleted: return "ExerciseDeleted";
    case Command::TargetsEdited: return "TargetsEdited";
    case Command::TargetSetChosen: return "TargetSetChosen";
    case Command::TargetSetDeleted: return "TargetSetDeleted";
    case Command::NutrientsChosen: return "NutrientsChosen";
    case Command::UnitsChanged: return "UnitsChanged";
    case Command::GoalEdited: return "GoalEdited";
    case Command::HeightEdited: return "HeightEdited";
    case Command::ProfileEdited: return "ProfileEdited";
    case Command::ProfileSwitched: return "ProfileSwitched";
    case Command::LoggedOff: return "LoggedOff";
    case Command::TodaysPlan: return "TodaysPlan";
    case Command::Restored: return "Restored";
    case Command::Imported: return "Imported";
    case Command::WeightTyped: return "WeightTyped";
    case Command::JournalRowEdited: return "JournalRowEdited";
    case Command::SwitchedToNoWeighIn: return "SwitchedToNoWeighIn";
    case Command::SwitchedToNoHeight: return "SwitchedToNoHeight";
    }
    return "";
}

struct Case {
    Command command;
    Window window;
};

void PrintTo(const Case& c, std::ostream* out) { *out << nameOf(c.command) << " x " << nameOf(c.window); }

// What a command cannot change of a window is not a case (the report names them): a food's, a
// recipe's or an exercise's name is shown by no day figure and no chart; the calendar and the
// quick journal show no target; the planner and the quick journal no figure worked out from the
// profile's own values (the journal's net calories count the profile's resting calories); the
// planner shows no measurement and so no unit; Today's Plan runs from the journal and the quick
// journal, and the planner and the charts are never open with either. The goal is shown by the
// charts alone. A magnified chart shows one chart: chart 1 the weight lost by week, chart 2 the
// weights as stored against the goal, chart 3 the calories eaten by day against their target,
// chart 4 the measurements, the BMI chart the weights against the height (chart 1's target is the
// weekly pace, not the goal); the restore brings back
// the file's journal rows and no weight or measurement. A switch to a profile without the data of
// a chart is a case of the magnified charts alone. The charts window shows the
// nutrient choice only in the list chart 3 offers, which the table does not read. Every case
// checks that its command changed what its window shows. A weight typed into the calendar and a
// journal row edited in the journal are told to the windows beside the one that wrote them: only a
// magnified chart stays open beside the calendar or the journal.
bool magnifiedShows(Command command, Window window)
{
    const bool weights = window != Window::MagnifiedChart3 && window != Window::MagnifiedChart4;
    switch (command) {
    case Command::WeightTyped: return weights;
    case Command::JournalRowEdited: return window == Window::MagnifiedChart3;
    case Command::ProfileSwitched:
    case Command::LoggedOff:
    case Command::Imported:
    case Command::SwitchedToNoWeighIn:
    case Command::SwitchedToNoHeight: return true;
    case Command::GoalEdited: return weights && window != Window::MagnifiedChart1;
    case Command::UnitsChanged: return window == Window::MagnifiedBMI;
    case Command::HeightEdited: return window == Window::MagnifiedBMI;
    case Command::FoodDeleted:
    case Command::RecipeDeleted:
    case Command::TargetsEdited:
    case Command::TargetSetChosen:
    case Command::TargetSetDeleted:
    case Command::Restored: return window == Window::MagnifiedChart3;
    default: return false;
    }
}

bool isMagnified(Window window)
{
    return window == Window::MagnifiedChart1 || window == Window::MagnifiedChart2 || window == Window::MagnifiedChart3
        || window == Window::MagnifiedChart4 || window == Window::MagnifiedBMI;
}

bool applies(Command command, Window window)
{
    if (isMagnified(window))
        return magnifiedShows(command, window);
    const bool figuresOnly = window == Window::Calendar || window == Window::Charts;
    const bool quick = window == Window::QuickJournal || window == Window::QuickJournalHidden;
    switch (command) {
    case Command::FoodEdited:
    case Command::RecipeEdited:
    case Command::ExerciseEdited: return !figuresOnly;
    case Command::TargetsEdited:
    case Command::TargetSetChosen:
    case Command::TargetSetDeleted: return !quick && window != Window::Calendar;
    case Command::ProfileEdited:
    case Command::HeightEdited: return !quick && window != Window::Planner;
    case Command::GoalEdited: return window == Window::Charts;
    case Command::NutrientsChosen: return window != Window::Charts;
    case Command::UnitsChanged: return window != Window::Planner;
    case Command::TodaysPlan:
        return window == Window::JournalDay || window == Window::QuickJournal || window == Window::QuickJournalHidden
            || window == Window::Calendar;
    case Command::WeightTyped:
    case Command::JournalRowEdited:
    case Command::SwitchedToNoWeighIn:
    case Command::SwitchedToNoHeight: return false;
    default: return true;
    }
}

QList<Case> casesFor(Window window)
{
    QList<Case> cases;
    for (int c = 0; c <= int(Command::SwitchedToNoHeight); ++c) {
        if (applies(Command(c), window))
            cases.append({Command(c), window});
    }
    return cases;
}

QString sqlList(const QStringList& rows) { return rows.join(QStringLiteral(", ")); }

// Ann: her own target set, a weight and her measurements on two days, on the 15th 1.5 soup, one
// Xfood and half an hour of rowing, and a planned Xfood and soup, and for dinner thirty Yfood eaten
// and thirty planned, more than a grid shows at once; on the 14th a soup. Bob: his own day, thirty
// Yfood too, no measurement. Cy: no weighing. Di: two weighings and no height. The soup is 4 Xfood
// for 2 servings: 200 kcal a serving.
QStringList profileRows()
{
    return {
        "INSERT INTO people (PersonID, PersonName, GenderID, BirthDate, HeightFeet, HeightInches, Goal, GoalMethodID, "
        "GoalMethodLbsWeek, NutTargetID, UserID) VALUES (3, 'Ann', 2, '1980-04-12', 5, 7, 150, 1, 1, 2, 'ann'), "
        "(4, 'Bob', 1, '1975-01-01', 6, 0, 180, 1, 1, 22, 'bob'), (5, 'Cy', 1, '1970-01-01', 5, 9, 170, 1, 1, 22, 'cy'), "
        "(6, 'Di', 2, '1985-01-01', NULL, NULL, 160, 1, 1, 22, 'di')",
        "INSERT INTO nutrition_targets (TargetID, TargetDesc, Calories, Fat) VALUES (2, 'Mine', 1800, 60)",
        "CREATE TEMP TABLE chosen AS SELECT * FROM selected_nutrients WHERE PersonID = -2",
        "UPDATE chosen SET PersonID = 3",
        "INSERT INTO selected_nutrients SELECT * FROM chosen",
        "UPDATE chosen SET PersonID = 4",
        "INSERT INTO selected_nutrients SELECT * FROM chosen",
        "UPDATE chosen SET PersonID = 5",
        "INSERT INTO selected_nutrients SELECT * FROM chosen",
        "UPDATE chosen SET PersonID = 6",
        "INSERT INTO selected_nutrients SELECT * FROM chosen",
        "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (3, '2024-03-01', 200, 0), "
        "(3, '2024-03-08', 198, 2), (4, '2024-03-01', 210, 0), (4, '2024-03-10', 207, 3), (6, '2024-03-01', 170, 0), "
        "(6, '2024-03-08', 167, 3)",
        "INSERT INTO measurements (PersonID, RecordID, ThisDate, Chest, Waist) VALUES (3, 1, '2024-03-01', 42, 30), "
        "(3, 2, '2024-03-08', 38, 29)",
        "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Fat, RecordTypeID) VALUES "
        "(90001, 'Xfood', 3, '1 cup', 100, 2, 2), (90002, 'Yfood', 3, '1 cup', 50, 1, 2), "
        "(90010, 'Soup', 24, '2', NULL, NULL, 0), (90011, 'Soup (1 Serv)', 24, '90010', 200, 4, 3)",
        "INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 90001, 4)",
        "INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, RecordTypeID) "
        "VALUES (900, 'Zz rowing', 30, 150, 2)",
        "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, Fat, IsPlanned) VALUES "
        "(3, 1, '2024-03-15', 1, 90011, 1.5, 300, 6, 0), (3, 2, '2024-03-15', 1, 90001, 1, 100, 2, 0), "
        "(3, 3, '2024-03-15', 3, 90001, 2, 200, 4, 1), (3, 4, '2024-03-15', 5, 90011, 1, 200, 4, 1), "
        "(3, 5, '2024-03-14', 5, 90011, 1, 200, 4, 0), (4, 1, '2024-03-15', 1, 90001, 3, 300, 6, 0), "
        "(4, 2, '2024-03-14', 1, 90011, 1, 200, 4, 0)",
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
        "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, Fat, IsPlanned) "
        "SELECT 3, 100 + i, '2024-03-15', 5, 90002, 1, 50 + i, 1, 0 FROM n UNION ALL "
        "SELECT 3, 200 + i, '2024-03-15', 5, 90002, 1, 50 + i, 1, 1 FROM n UNION ALL "
        "SELECT 4, 100 + i, '2024-03-15', 5, 90002, 1, 50 + i, 1, 0 FROM n",
        "INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Calories, IsPlanned) VALUES "
        "(3, 1, '2024-03-15', 900, 30, 150, 0), (3, 2, '2024-03-15', 900, 20, 100, 1), "
        "(4, 1, '2024-03-15', 900, 45, 225, 0)",
    };
}

// The shown texts of a grid: its captions, then its rows, cell by cell.
QStringList gridTexts(platform::DataGrid* grid)
{
    if (!grid)
        return {};
    QStringList texts;
    QList<int> shown;
    for (int c = 0; c < grid->columns().count(); ++c) {
        if (grid->column(c).isVisible()) {
            shown << c;
            texts << grid->column(c).caption();
        }
    }
    for (int r = 0; r < grid->rows(); ++r) {
        QStringList row;
        for (int c : shown)
            row << grid->column(c).cellText(grid->addItemBookmark(r));
        texts << row.join(QLatin1Char('|'));
    }
    return texts;
}

QString textOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* box = qobject_cast<const QLineEdit*>(widget))
        return box->text();
    if (const auto* notes = qobject_cast<const QPlainTextEdit*>(widget))
        return notes->toPlainText();
    return {};
}

// What a journal, quick journal or planner shows of the file: its rows, totals and targets, the
// captions of its figures and its day's boxes.
QStringList shownBy(journal::JournalWindow& w)
{
    QStringList shown;
    for (platform::DataGrid* grid : {w.grdMeals, w.grdMealTotals, w.grdMealTargets, w.grdActivities})
        shown << gridTexts(grid);
    if (w.grdMealTargets)
        shown << (w.grdMealTargets->isHidden() ? QStringLiteral("no targets") : QStringLiteral("targets"));
    for (const QWidget* widget :
         {static_cast<const QWidget*>(w.lblTotalsMeals), static_cast<const QWidget*>(w.lblTotalsMeals1),
          static_cast<const QWidget*>(w.lblTotalsMeals2), static_cast<const QWidget*>(w.lblTotalsActivities),
          static_cast<const QWidget*>(w.lblTotalsActivities2), static_cast<const QWidget*>(w.lblCaloriesActivities),
          static_cast<const QWidget*>(w.lblMinutes), static_cast<const QWidget*>(w.txtWater),
          static_cast<const QWidget*>(w.txtNotes)})
        shown << textOf(widget);
    for (const QLabel* unit : w.lblUom)
        shown << textOf(unit);
    return shown;
}

QStringList shownBy(calendar::frmData& w)
{
    QStringList shown;
    for (int i = 1; i <= calendar::CellCount; ++i)
        shown << w.txtData[i]->text() + QLatin1Char('|') + w.txtLoss[i]->text() + QLatin1Char('|') + w.txtCalories[i]->text();
    for (int row = 1; row <= calendar::WeekRowCount; ++row)
        shown << w.txtTotal[row]->text();
    shown << w.txtTotalMonth->text();
    for (int k = 0; k < w.cboNutrientID->count(); ++k)
        shown << w.cboNutrientID->itemText(k);
    shown << w.cboNutrientID->currentText();
    return shown;
}

// A chart's table and its target caption; a chart under its notice shows neither.
QStringList shownBy(const charts::ChartWindow& w, int chart)
{
    QStringList shown;
    const charts::ChartTable& data = w.gphGraph(chart)->model().Data;
    if (!data.isAllocated())
        return {"notice"};
    for (int r = 0; r < data.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < data.columnCount(); ++c)
            row << data.at(r, c).toString();
        shown << row.join(QLatin1Char('|'));
    }
    if (const QLabel* target = w.pnlTarget(chart))
        shown << target->text();
    return shown;
}

// The BMI chart as drawn: its markers are cells of the picture.
QString shownBy(const charts::ctlBMI& bmi)
{
    const QImage& image = bmi.surfaceImage();
    return QStringLiteral("BMI %1x%2 %3")
        .arg(image.width())
        .arg(image.height())
        .arg(qHashBits(image.constBits(), size_t(image.sizeInBytes())));
}

QStringList shownBy(charts::frmGraphs& w)
{
    QStringList shown{w.lblGraphTitle3[1]->text(), w.cboNutrientID->text()};
    for (int chart = 1; chart <= 4; ++chart)
        shown << shownBy(w, chart);
    shown << shownBy(*w.ctlBMI1);
    return shown;
}

// A magnified chart without a chart to draw shows no date and has nothing to redraw or print.
const QStringList NothingDrawn{"nothing drawn", "", "", "no Redraw", "no Print"};

// The chart and its range, and what Redraw and Print would do: a chart not drawn shows nothing of
// the profile whose dates its lists may still hold, and its commands must not draw that profile's
// series again.
QStringList shownBy(charts::frmGraphsZoom& w)
{
    const int chart = w.chart();
    const QStringList commands{w.cmdRedraw->isEnabled() ? "Redraw" : "no Redraw",
                               w.cmdPrint->isEnabled() ? "Print" : "no Print"};
    if (!w.gphGraph(chart)->model().Data.isAllocated())
        return QStringList{"nothing drawn", w.cboBegDateN->text(), w.cboEndDateN->text()} + commands;
    QStringList shown{w.windowTitle(), chart == 3 ? w.lblGraphTitle3[1]->text() : w.lblGraphTitle->text(),
                      w.cboBegDateN->text(), w.cboEndDateN->text()};
    if (w.cboNutrientID)
        shown << w.cboNutrientID->text();
    return shown << shownBy(w, chart) << commands;
}

// The row of that key, one field changed and written through the window's own source.
void storeField(platform::DataSource* source, const QString& key, int id, const QString& field, const QString& value)
{
    findRow(source, key + QStringLiteral(" = ?"), id);
    platform::Recordset& rows = source->recordset();
    ASSERT_TRUE(rows.edit());
    ASSERT_TRUE(rows.setField(field, value));
    ASSERT_TRUE(rows.update()) << rows.lastError().text().toStdString();
}

class FollowTable : public ShellFixture, public ::testing::WithParamInterface<Case> {
protected:
    shell::frmMDI* mdi = nullptr;
    // What the window showed before the command.
    QStringList before;
    // Where the charts pane was scrolled to before the command.
    int scrolledTo = -1;
    // Where the user stood in a journal window's meals grid before the command.
    QStringList placeBefore;
    // Whether the last right-click on a chart offered the chart menu.
    bool menuOffered = false;

    // A magnified chart has no owner: it goes with the case, not with the main window.
    void TearDown() override
    {
        for (Window window : {Window::MagnifiedChart1, Window::MagnifiedChart2, Window::MagnifiedChart3,
                              Window::MagnifiedChart4, Window::MagnifiedBMI}) {
            if (QWidget* w = magnifiedWindow(window))
                w->close();
        }
        ShellFixture::TearDown();
    }

    void start(bool crew, bool charts)
    {
        QStringList rows = profileRows();
        if (crew) {
            rows << QStringLiteral("UPDATE people SET Password = '%1' WHERE PersonID IN (3, 4)")
                        .arg(profiles::hashPassword(QStringLiteral("pw")));
            store(keys::Crew, "-1");
            store(keys::CrewLoginMode, "-1");
            expectLogOn("ann");
        }
        changeDataFile(rows);
        store(keys::PersonID, QString::number(Ann));
        store(keys::OpenToday, "-1");
        store(keys::ShowCalories, "-1");
        store(keys::ConfirmMealsUpdates, "0"); // a servings edit changes the servings only, without asking
        if (charts)
            store(keys::NutrientID, "1"); // chart 3 shows the calories eaten, against their target
        installProgramHooks();
        mdi = runMain();
        settle();
    }

    void expectLogOn(const QString& user)
    {
        responder.expectWindow<profiles::frmCrewPassword>([user](profiles::frmCrewPassword& w) {
            w.txtUserID->clear();
            QTest::keyClicks(w.txtUserID, user);
            QTest::keyClicks(w.txtEnteredPassword, QStringLiteral("pw"));
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        });
    }

    static QWidget* working() { return shell::shellState().CurrentForm; }
    static calendar::frmData* calendarWindow() { return qobject_cast<calendar::frmData*>(working()); }
    static charts::frmGraphs* chartsWindow() { return qobject_cast<charts::frmGraphs*>(working()); }
    static QWidget* magnifiedWindow(Window window)
    {
        if (window == Window::MagnifiedBMI)
            return charts::frmGraphsZoomBMI::loaded();
        return isMagnified(window) ? charts::frmGraphsZoom::loaded(chartOf(window)) : nullptr;
    }
    static int chartOf(Window window)
    {
        switch (window) {
        case Window::MagnifiedChart1: return 1;
        case Window::MagnifiedChart2: return 2;
        case Window::MagnifiedChart3: return 3;
        case Window::MagnifiedChart4: return 4;
        default: return 0;
        }
    }
    static journal::frmQuickDiary* quickJournal()
    {
        auto* quick = qobject_cast<journal::frmQuickDiary*>(shell::shellState().frmQuickDiary.data());
        return quick && core::mainState().QuickDiaryOpen ? quick : nullptr;
    }

    void showWorking(const char* name)
    {
        shell::ShowForm(QString::fromLatin1(name));
        settle();
    }

    void openQuickJournal()
    {
        showWorking("frmData");
        ASSERT_NE(calendarWindow(), nullptr);
        QTest::mouseClick(calendarWindow()->cmdDiary, Qt::LeftButton);
        settle();
        ASSERT_NE(quickJournal(), nullptr);
    }

    // withPlace: the user goes somewhere in the window's meals grid.
    void open(Window window, bool withPlace = true)
    {
        core::options().LastDiaryView = int(window == Window::JournalAllDates ? journal::JournalView::AllDates
                                                                                : journal::JournalView::SingleDate);
        core::options().LastPlannerView = int(journal::JournalView::SingleDate);
        switch (window) {
        case Window::JournalDay:
        case Window::JournalAllDates: showWorking("frmDiary"); break;
        case Window::Planner: showWorking("frmPlanner"); break;
        case Window::QuickJournal: openQuickJournal(); break;
        case Window::QuickJournalHidden:
            openQuickJournal();
            if (withPlace)
                placeUser(*quickJournal());
            before = shownBy(*quickJournal());
            showWorking("frmDiary");
            return;
        case Window::Calendar: showWorking("frmData"); break;
        case Window::Charts:
            showWorking("frmGraphs");
            scrollToChart3();
            break;
        case Window::MagnifiedChart1:
        case Window::MagnifiedChart2:
        case Window::MagnifiedChart3:
        case Window::MagnifiedChart4:
        case Window::MagnifiedBMI: magnify(window); break;
        }
        if (auto* zoom = qobject_cast<charts::frmGraphsZoom*>(magnifiedWindow(window))) {
            // The chart menu remembers this chart: its Properties act on it after the command.
            ASSERT_TRUE(rightClick(*zoom)) << "a drawn chart offers no menu";
        }
        if (journal::JournalWindow* w = withPlace && showsRows(window) ? journalWindow(window) : nullptr)
            placeUser(*w);
        before = shownNow(window);
    }

    static bool showsRows(Window window)
    {
        return window != Window::Calendar && window != Window::Charts && !isMagnified(window);
    }

    // The user scrolls the meals grid down (and as far right as it goes) and makes the calories of
    // a row current: there are more rows than the grid shows at once. The view stops short of the
    // end, where a row gone would pull it up.
    void placeUser(journal::JournalWindow& w)
    {
        platform::DataGrid& grid = *w.grdMeals;
        const int top = grid.rows() - grid.visibleRows() - 5;
        ASSERT_GT(top, 0) << "the grid shows every row at once";
        grid.setTopRow(top);
        ASSERT_TRUE(grid.setBookmark(grid.addItemBookmark(top + grid.visibleRows() / 2)));
        grid.setCol(nutrientColumn(grid, QStringLiteral("Calories")));
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        placeBefore = placeOf(w);
        ASSERT_EQ(grid.topRow(), top);
    }

    // Where the user stands in the meals grid: the current row, how far down the grid shows it,
    // the current column and the first column scrolled to.
    static QStringList placeOf(journal::JournalWindow& w)
    {
        platform::DataGrid& grid = *w.grdMeals;
        return {QStringLiteral("row %1").arg(w.datMeals->recordset().field(QStringLiteral("RecordID")).toString()),
                QStringLiteral("%1 rows above it").arg(grid.absolutePosition() - grid.topRow()),
                grid.col() >= 0 ? grid.column(grid.col()).dataField() : QStringLiteral("no column"),
                QStringLiteral("from column %1").arg(grid.leftCol())};
    }

    static int nutrientColumn(platform::DataGrid& grid, const QString& field)
    {
        for (int c = journal::mealcol::Nut1; c < journal::mealcol::Nut1 + 10; ++c) {
            if (grid.column(c).dataField() == field)
                return c;
        }
        ADD_FAILURE() << "the journal shows no " << field.toStdString();
        return journal::mealcol::Nut1;
    }

    // The user looks at chart 3, further down the pane.
    void scrollToChart3()
    {
        charts::frmGraphs* charts = chartsWindow();
        ASSERT_NE(charts, nullptr);
        QScrollBar* bar = charts->SSScroll1->verticalScrollBar();
        bar->setValue(charts->lblTitle[3]->y());
        scrolledTo = bar->value();
        ASSERT_GT(scrolledTo, 0) << "the pane does not scroll";
    }

    static QPushButton* magnifyButton(Window window)
    {
        charts::frmGraphs* charts = chartsWindow();
        return window == Window::MagnifiedBMI ? charts->cmdZoomBMI : charts->cmdZoom[chartOf(window)];
    }

    // The charts window shows for a profile without a weighing "Graphing Unavailable" (answered No,
    // which leaves it inert) and, for one without a height, that its BMI chart cannot be drawn.
    void expectChartsWindowBoxes(const QVariant& person)
    {
        const int weighings =
            core::MainDB().scalar(QStringLiteral("SELECT count(*) FROM weight_loss WHERE PersonID = ?"), {person}).toInt();
        if (weighings == 0)
            responder.expectBox(QStringLiteral("Graphing Unavailable"), Answer::No);
        else if (!hasHeight(person))
            responder.expectBox(QStringLiteral("Error Calculating BMI Data"), Answer::Ok);
    }

    static bool hasHeight(const QVariant& person)
    {
        return !core::MainDB().scalar(QStringLiteral("SELECT HeightFeet FROM people WHERE PersonID = ?"), {person}).isNull();
    }

    // A right-click on the magnified chart; whether it offered the chart menu. The menu itself is
    // the main window's: its items are pressed by the case.
    bool rightClick(charts::frmGraphsZoom& zoom)
    {
        menuOffered = false;
        core::pendingHooks().PopupChartMenu = [this](QWidget*, const QPoint&, bool) { menuOffered = true; };
        QTest::mouseClick(zoom.gphGraphN, Qt::RightButton);
        return menuOffered;
    }

    // After a switch a magnified chart shows the profile now current or nothing by every door into
    // its drawing: Properties > OK of the chart the menu remembers from before the switch, the
    // menu's Redraw and Print (a chart that shows nothing offers no menu), a resize and an
    // activation.
    void expectEveryDoorKeeps(Window window, const QStringList& shown)
    {
        QWidget* w = magnifiedWindow(window);
        if (!w)
            return;
        const auto keeps = [&](const char* door) {
            settle();
            EXPECT_EQ(shownNow(window), shown) << "after " << door;
        };
        if (auto* zoom = qobject_cast<charts::frmGraphsZoom*>(w)) {
            responder.expectWindow<charts::frmGraphProperties>(
                [](charts::frmGraphProperties& p) { QTest::mouseClick(p.cmdOK, Qt::LeftButton); });
            charts::mnuPM2Properties_Click(mdi);
            keeps("Properties > OK");
            const bool drawn = zoom->gphGraphN->model().Data.isAllocated();
            EXPECT_EQ(rightClick(*zoom), drawn) << "the chart menu is offered " << (drawn ? "not " : "")
                                                << "over a chart that shows " << (drawn ? "a chart" : "nothing");
            if (menuOffered) {
                mdi->mnuPM2Redraw->trigger();
                keeps("the menu's Redraw");
                responder.expectBox(QStringLiteral("Print Chart"), Answer::Cancel);
                mdi->mnuPM2Print->trigger();
                keeps("the menu's Print");
                responder.expectWindow<charts::frmGraphProperties>(
                    [](charts::frmGraphProperties& p) { QTest::mouseClick(p.cmdOK, Qt::LeftButton); });
                mdi->mnuPM2Properties->trigger();
                keeps("the menu's Properties > OK");
            }
        }
        w->resize(w->width() + 40, w->height() + 40);
        keeps("a resize");
        activateMain();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        keeps("an activation");
    }

    // The charts window's Magnify of the window's chart.
    void magnify(Window window)
    {
        if (!chartsWindow())
            showWorking("frmGraphs");
        charts::frmGraphs* charts = chartsWindow();
        ASSERT_NE(charts, nullptr);
        QPushButton* button = magnifyButton(window);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        ASSERT_NE(magnifiedWindow(window), nullptr);
    }

    // The journal window the case looks at once the command ran: the hidden quick journal shows
    // again with the calendar.
    journal::JournalWindow* journalWindow(Window window)
    {
        if (window == Window::QuickJournal)
            return quickJournal();
        if (window == Window::QuickJournalHidden) {
            showWorking("frmData");
            return quickJournal();
        }
        return dynamic_cast<journal::JournalWindow*>(working());
    }

    QStringList shownNow(Window window)
    {
        if (window == Window::Calendar)
            return calendarWindow() ? shownBy(*calendarWindow()) : QStringList{"no calendar"};
        if (window == Window::Charts)
            return chartsWindow() ? shownBy(*chartsWindow()) : QStringList{"no charts"};
        if (auto* zoom = qobject_cast<charts::frmGraphsZoom*>(magnifiedWindow(window)))
            return shownBy(*zoom);
        if (auto* zoom = qobject_cast<charts::frmGraphsZoomBMI*>(magnifiedWindow(window)))
            return {shownBy(*zoom->ctlBMI1)};
        if (isMagnified(window))
            return {"no magnified chart"};
        journal::JournalWindow* w = journalWindow(window);
        return w ? shownBy(*w) : QStringList{"no journal window"};
    }

    // The same kind of window opened afresh on the file.
    QStringList shownAfresh(Window window)
    {
        if (window == Window::QuickJournal || window == Window::QuickJournalHidden) {
            quickJournal()->close();
            settle();
            QTest::mouseClick(calendarWindow()->cmdDiary, Qt::LeftButton);
            settle();
            return quickJournal() ? shownBy(*quickJournal()) : QStringList{"no quick journal"};
        }
        if (isMagnified(window)) {
            if (QWidget* w = magnifiedWindow(window))
                w->close();
            settle();
            showWorking("frmLinks");
            // Without a weight the charts window asks for one and shows no chart; a chart without
            // two days of data shows its notice. Neither can be magnified: nothing may show. Nor
            // has a profile without a height a BMI chart to magnify.
            expectChartsWindowBoxes(core::mainState().CurrentPersonID);
            showWorking("frmGraphs");
            if (window == Window::MagnifiedBMI && !hasHeight(core::mainState().CurrentPersonID))
                return {"no magnified chart"};
            if (!magnifyButton(window)->isEnabled())
                return window == Window::MagnifiedBMI ? QStringList{"no magnified chart"} : NothingDrawn;
            magnify(window);
            return shownNow(window);
        }
        const QString name = core::mainState().CurrentFormName;
        showWorking("frmLinks");
        shell::ShowForm(name);
        settle();
        return shownNow(window);
    }

    // The rows of the meals grid are the file's for what the window shows.
    void expectFilesRows(journal::JournalWindow& w, Window window)
    {
        const bool planned = window == Window::Planner;
        const bool allDates = window == Window::JournalAllDates;
        const QString person = core::mainState().CurrentPersonID;
        const QVariant inFile = core::MainDB().scalar(
            QStringLiteral("SELECT group_concat(MealID) FROM (SELECT MealID FROM meals WHERE PersonID = %1 AND "
                           "IsPlanned = %2 %3 ORDER BY ThisDate DESC, MealTypeID, RecordID)")
                .arg(person, planned ? QStringLiteral("1") : QStringLiteral("0"),
                     allDates ? QString() : QStringLiteral("AND ThisDate = '%1'").arg(w.dateBoxDay()->toString(Qt::ISODate))));
        QStringList shown;
        platform::Recordset& rows = w.datMeals->recordset();
        for (int r = 0; r < w.grdMeals->rows(); ++r) {
            w.grdMeals->setBookmark(w.grdMeals->addItemBookmark(r));
            shown << rows.field(QStringLiteral("MealID")).toString();
        }
        EXPECT_EQ(sqlList(shown), inFile.toString().replace(QLatin1Char(','), QStringLiteral(", ")));
    }

    // A servings edit of the first shown row is stored (a refused write would show a box); the
    // file gets its servings back afterwards, so that a window opened afresh shows what this one
    // showed before the edit.
    void expectEditStored(journal::JournalWindow& w)
    {
        if (w.grdMeals->rows() == 0)
            return;
        ASSERT_TRUE(w.grdMeals->setBookmark(w.grdMeals->rowBookmark(0)));
        const QVariant record = w.datMeals->recordset().field(QStringLiteral("RecordID"));
        const int person = core::mainState().CurrentPersonID.toInt();
        const platform::SqlParams row{person, record};
        const QString amount = QStringLiteral("SELECT Amount FROM meals WHERE PersonID = ? AND RecordID = ?");
        const QVariant before = core::MainDB().scalar(amount, row);
        w.grdMeals->column(QStringLiteral("Amount")).setText(QStringLiteral("3.5"));
        EXPECT_TRUE(w.grdMeals->writePendingEdits());
        EXPECT_EQ(core::MainDB().scalar(amount, row).toDouble(), 3.5);
        ASSERT_TRUE(core::MainDB().execute(QStringLiteral("UPDATE meals SET Amount = ? WHERE PersonID = ? AND RecordID = ?"),
                                           {before, person, record}));
    }

    // In the calendar beside the magnified chart: a weight typed on the day, left by a click on the next.
    void typeWeight()
    {
        showWorking("frmData");
        calendar::frmData* w = calendarWindow();
        ASSERT_NE(w, nullptr);
        w->GotoCalendarDate(Day.day(), Day.month(), Day.year());
        activateMain();
        calendar::WeightBox* box = w->txtData[cellOf(*w, Day)];
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("185")); // another column of the BMI chart
        responder.expectWindow<calendar::frmReward>([](calendar::frmReward&) {}, tests::Responder::Finish::Accept);
        QTest::mouseClick(w->txtData[cellOf(*w, Day.addDays(1))], Qt::LeftButton);
        EXPECT_EQ(core::MainDB().scalar(QStringLiteral("SELECT ThisWeight FROM weight_loss WHERE PersonID = ? AND ThisDate = ?"),
                                        {Ann, Day}).toDouble(), 185.0);
    }

    static int cellOf(const calendar::frmData& w, const QDate& day)
    {
        for (int i = 1; i <= calendar::CellCount; ++i) {
            if (w.txtDateGridValue[i]->date() == day)
                return i;
        }
        ADD_FAILURE() << "no cell for " << day.toString().toStdString();
        return 1;
    }

    // In the journal beside the magnified chart: the calories of an eaten row typed over in its grid.
    void editJournalRow()
    {
        showWorking("frmDiary");
        auto* w = dynamic_cast<journal::JournalWindow*>(working());
        ASSERT_NE(w, nullptr);
        activateMain();
        platform::DataGrid& grid = *w->grdMeals;
        grid.setFocus();
        ASSERT_TRUE(grid.moveFirst());
        grid.setCol(nutrientColumn(grid, QStringLiteral("Calories")));
        QTest::keyClick(grid.cellEditor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(grid.cellEditor(), QStringLiteral("555"));
        QTest::keyClick(grid.cellEditor(), Qt::Key_Down); // leaves the row
        EXPECT_FALSE(grid.hasPendingEdits());
    }

    // The magnified chart was the active window; the user goes back to the main window.
    void activateMain()
    {
        mdi->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mdi));
    }

    // Where the user stands in a journal window's meals grid after the command: where they stood,
    // or, in another profile's or another file's rows, at the first row, as in a window opened
    // afresh (after Log Off the case opens the window anew itself).
    enum class PlaceAfter { Kept, First, NotAsked };

    void check(Window window, PlaceAfter placeAfter, bool switched)
    {
        const QStringList shown = shownNow(window);
        EXPECT_NE(shown, before) << "the command changed nothing the window shows: no case of the table";
        if (switched && isMagnified(window))
            expectEveryDoorKeeps(window, shown);
        if (window == Window::Charts && chartsWindow() && scrolledTo >= 0) {
            EXPECT_EQ(chartsWindow()->SSScroll1->verticalScrollBar()->value(), scrolledTo) << "the pane lost its place";
        }
        const Window rowsWindow = window == Window::QuickJournalHidden ? Window::QuickJournal : window;
        QStringList place;
        if (journal::JournalWindow* w = showsRows(window) ? journalWindow(rowsWindow) : nullptr) {
            place = placeOf(*w);
            if (placeAfter == PlaceAfter::Kept) {
                EXPECT_EQ(place, placeBefore) << "the user's place in the meals grid is lost";
            }
            expectFilesRows(*w, window);
            expectEditStored(*w);
        }
        if (isMagnified(window)) {
            QSignalSpy redrawn(&core::dataChanges(), &core::DataChanges::stored);
            settle();
            EXPECT_EQ(redrawn.count(), 0) << "the chart's redraw wrote the file, which redraws it again";
        }
        EXPECT_EQ(shown, shownAfresh(window));
        if (journal::JournalWindow* w =
                placeAfter == PlaceAfter::First && showsRows(window) ? journalWindow(rowsWindow) : nullptr) {
            EXPECT_EQ(place.mid(0, 2), placeOf(*w).mid(0, 2)) << "the window opened afresh starts elsewhere";
        }
    }

    // ---- the commands, each through its door ----

    // A window of the Settings menu, changed and closed by its OK; the question the change asks, if
    // any, answered Yes.
    template <typename Dialog>
    void settings(QAction* item, const std::function<void(Dialog&)>& change, const QString& question = {})
    {
        responder.expectWindow<Dialog>([change](Dialog& w) {
            change(w);
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        });
        if (!question.isEmpty())
            responder.expectBox(question, Answer::Yes);
        item->trigger();
    }

    // The Profiles menu's item of the profile; the charts window, when it is the working window,
    // is shown for the profile with its boxes.
    void switchTo(int person)
    {
        const QString name =
            core::MainDB().scalar(QStringLiteral("SELECT PersonName FROM people WHERE PersonID = ?"), {person}).toString();
        QAction* chosen = nullptr;
        for (QAction* item : profiles::mnuProfileNames(mdi->mnuProfiles))
            chosen = item->text().remove(QLatin1Char('&')) == name ? item : chosen;
        ASSERT_NE(chosen, nullptr) << name.toStdString();
        if (chartsWindow())
            expectChartsWindowBoxes(person);
        chosen->trigger();
    }

    void todaysPlan(Window window)
    {
        journal::JournalWindow* caller =
            window == Window::QuickJournal || window == Window::Calendar ? quickJournal()
                                                                          : dynamic_cast<journal::JournalWindow*>(working());
        ASSERT_NE(caller, nullptr);
        responder.expectWindow<journal::frmPlannedMeals>([](journal::frmPlannedMeals& w) {
            platform::DataGrid& grid = *w.grdMeals;
            grid.setBookmark(grid.dataSource()->recordset().bookmarkAt(0));
            grid.setCol(1);
            QTest::keyClick(&grid, Qt::Key_Space);
            w.cmdOK->click();
        });
        caller->cmdPlannedMeals->click();
    }

    // A File menu command that restarts the program: its window pointed at a folder and confirmed,
    // then what follows answered by `then`; the new main window is the one used afterwards.
    template <typename Dialog>
    void restarting(QAction* item, const std::function<void(Dialog&)>& pointAt, const std::function<void()>& then)
    {
        responder.expectWindow<Dialog>(
            [pointAt](Dialog& w) {
                pointAt(w);
                QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            },
            tests::Responder::Finish::Accept);
        then();
        item->trigger();
        settle();
        mdi = shell::shellState().MainWindow;
    }

    // Boxes of those titles, each answered with OK.
    void answer(std::initializer_list<const char*> titles)
    {
        for (const char* title : titles)
            responder.expectBox(QString::fromLatin1(title), Answer::Ok);
    }

    QString backupFolder() const { return folders->dataDir() + QStringLiteral("/Backup"); }

    void backUp()
    {
        restarting<exchange::frmBackup>(
            mdi->mnuFileBackup, [this](exchange::frmBackup& w) { w.txtDirectory->setText(backupFolder()); },
            [this] { answer({"Begin Backup", "Backup Complete"}); });
    }

    void restore()
    {
        restarting<exchange::frmRestore>(
            mdi->mnuFileRestore, [this](exchange::frmRestore& w) { w.txtDirectory->setText(backupFolder()); },
            [this] { answer({"Continue with Restore?", "Restore Complete"}); });
    }

    // File > Import of a data file of version 2.5: its data take the place of the file's; the start
    // after it brings them up to this version.
    void import()
    {
        const QString source = folders->dataDir() + QStringLiteral("/import-source");
        ASSERT_TRUE(QDir().mkpath(source));
        ASSERT_TRUE(QFile::copy(testsupport::fixtureFile(QStringLiteral("tlg-2.5.dat")), source + QStringLiteral("/tlg.dat")));
        restarting<exchange::frmImport>(
            mdi->mnuFileImport, [source](exchange::frmImport& w) { w.txtImportFolder->setText(source); }, [this] {
                responder.expectBox(QStringLiteral("Continue with Import?"), Answer::Yes);
                answer({"Import Complete."});
                responder.expectWindow("frmUpdateActivities", {}, tests::Responder::Finish::Reject);
                answer({"New Meal Types Added", "Important Notice About Backup and Restore"});
            });
    }

    void run(Command command, Window window)
    {
        switch (command) {
        case Command::FoodEdited:
            settings<catalogue::frmSetupFoods>(mdi->mnuSettingsFoods, [](catalogue::frmSetupFoods& w) {
                chooseList(w.cboRecordTypeMeals, 2); // My Foods
                storeField(w.datMealsList, QStringLiteral("MealID"), 90001, QStringLiteral("MealDesc"),
                           QStringLiteral("Xfood renamed"));
            });
            break;
        case Command::FoodDeleted:
            settings<catalogue::frmSetupFoods>(
                mdi->mnuSettingsFoods,
                [](catalogue::frmSetupFoods& w) {
                    chooseList(w.cboRecordTypeMeals, 2);
                    findRow(w.datMealsList, QStringLiteral("MealID = ?"), 90001);
                    QTest::mouseClick(w.cmdDeleteMeal, Qt::LeftButton);
                },
                QStringLiteral("Warning: Delete Food?"));
            break;
        case Command::RecipeEdited:
            settings<catalogue::frmRecipes>(mdi->mnuSettingsRecipes, [](catalogue::frmRecipes& w) {
                typeInto(w.txtRecipeName, QStringLiteral("Broth"));
            });
            break;
        case Command::RecipeDeleted:
            settings<catalogue::frmRecipes>(
                mdi->mnuSettingsRecipes,
                [](catalogue::frmRecipes& w) { QTest::mouseClick(w.cmdDeleteRecipe, Qt::LeftButton); },
                QStringLiteral("Warning: Delete Recipe?"));
            break;
        case Command::ExerciseEdited:
            settings<catalogue::frmSetupExercises>(mdi->mnuSettingExercises, [](catalogue::frmSetupExercises& w) {
                storeField(w.datActivitiesList, QStringLiteral("ActivityID"), 900, QStringLiteral("ActivityDesc"),
                           QStringLiteral("Zz sculling"));
            });
            break;
        case Command::ExerciseDeleted:
            settings<catalogue::frmSetupExercises>(
                mdi->mnuSettingExercises,
                [](catalogue::frmSetupExercises& w) {
                    findRow(w.datActivitiesList, QStringLiteral("ActivityID = ?"), 900);
                    QTest::mouseClick(w.cmdDeleteActivity, Qt::LeftButton);
                },
                QStringLiteral("Warning: Delete Exercise?"));
            break;
        case Command::TargetsEdited:
            settings<catalogue::frmNutTargets>(mdi->mnuSettingsTargets, [](catalogue::frmNutTargets& w) {
                typeInto(w.txtTarget[1], QStringLiteral("1500"));
            });
            break;
        case Command::TargetSetChosen:
            settings<catalogue::frmNutTargets>(mdi->mnuSettingsTargets,
                                               [](catalogue::frmNutTargets& w) { pick(*w.cboNutTargetID, 30); });
            break;
        case Command::TargetSetDeleted:
            settings<catalogue::frmNutTargets>(
                mdi->mnuSettingsTargets,
                [](catalogue::frmNutTargets& w) { QTest::mouseClick(w.cmdDeleteTarget, Qt::LeftButton); },
                QStringLiteral("Delete Targets?"));
            break;
        case Command::NutrientsChosen:
            settings<catalogue::frmSelectedNutrients>(
                mdi->mnuSettingsNutrients, [](catalogue::frmSelectedNutrients& w) { pick(*w.cboNutrient[1], 28); });
            break;
        case Command::UnitsChanged:
            settings<profiles::frmSetup>(mdi->mnuSettingsOptions, [](profiles::frmSetup& w) {
                w.cboUomID->setValue(2);
                w.cboUomID_Click();
            });
            break;
        case Command::GoalEdited:
            settings<profiles::frmSetup>(mdi->mnuSettingsOptions, [](profiles::frmSetup& w) {
                storeField(w.datPeople, QStringLiteral("PersonID"), Ann, QStringLiteral("Goal"), QStringLiteral("145"));
            });
            break;
        case Command::HeightEdited:
            settings<profiles::frmSetup>(mdi->mnuSettingsOptions, [](profiles::frmSetup& w) {
                storeField(w.datPeople, QStringLiteral("PersonID"), Ann, QStringLiteral("HeightInches"),
                           QStringLiteral("10"));
            });
            break;
        case Command::ProfileEdited:
            settings<profiles::frmSetup>(mdi->mnuSettingsOptions, [](profiles::frmSetup& w) {
                storeField(w.datPeople, QStringLiteral("PersonID"), Ann, QStringLiteral("BirthDate"),
                           QStringLiteral("1950-04-12"));
            });
            break;
        case Command::ProfileSwitched: switchTo(Bob); break;
        case Command::SwitchedToNoWeighIn: switchTo(Cy); break;
        case Command::SwitchedToNoHeight: switchTo(Di); break;
        case Command::LoggedOff:
            break; // a case of its own below
        case Command::TodaysPlan: todaysPlan(window); break;
        case Command::Restored: restore(); break;
        case Command::Imported: import(); break;
        case Command::WeightTyped: typeWeight(); break;
        case Command::JournalRowEdited: editJournalRow(); break;
        }
        settle();
    }
};

TEST_P(FollowTable, TheWindowShowsTheFileAndStoresAnEdit)
{
    const Case c = GetParam();
    const bool targets = c.command == Command::TargetsEdited || c.command == Command::TargetSetChosen
                         || c.command == Command::TargetSetDeleted;
    start(c.command == Command::LoggedOff, targets || c.window == Window::MagnifiedChart3);
    ASSERT_NE(mdi, nullptr);
    ASSERT_EQ(core::mainState().CurrentPersonID, QString::number(Ann));
    if (c.command == Command::Restored) {
        backUp(); // the file as it is now comes back with the restore
        ASSERT_NE(mdi, nullptr);
        ASSERT_TRUE(core::MainDB().execute(QStringLiteral("DELETE FROM meals WHERE PersonID = 3 AND RecordID = 2")));
        ASSERT_TRUE(core::MainDB().execute(QStringLiteral("DELETE FROM activities WHERE PersonID = 3")));
        showWorking("frmLinks"); // the window opens on the file as it is now
    }
    const bool quick = c.window == Window::QuickJournal || c.window == Window::QuickJournalHidden;
    const bool restart = c.command == Command::Restored || c.command == Command::Imported;
    open(c.window == Window::Calendar && c.command == Command::TodaysPlan ? Window::QuickJournal : c.window,
         !(quick && restart));

    if (c.command == Command::LoggedOff) {
        // Under the log-on window no window shows anybody's data.
        bool checked = false;
        responder.expectWindow<profiles::frmCrewPassword>([&checked, &c](profiles::frmCrewPassword& w) {
            EXPECT_EQ(FollowTable::quickJournal(), nullptr) << "the quick journal outlived the log-off";
            EXPECT_EQ(FollowTable::magnifiedWindow(c.window), nullptr) << "the magnified chart outlived the log-off";
            QWidget* shown = FollowTable::working();
            EXPECT_TRUE(!shown || shown->isHidden()) << "the working window outlived the log-off";
            checked = true;
            w.txtUserID->clear();
            QTest::keyClicks(w.txtUserID, QStringLiteral("bob"));
            QTest::keyClicks(w.txtEnteredPassword, QStringLiteral("pw"));
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        });
        mdi->mnuFileLogOff->trigger();
        settle();
        ASSERT_TRUE(checked);
        ASSERT_EQ(core::mainState().CurrentPersonID, QString::number(Bob));
        EXPECT_EQ(quickJournal(), nullptr) << "the last user's quick journal came back";
        // Bob's window shows his file; a chart of which he has too little cannot be magnified.
        EXPECT_EQ(magnifiedWindow(c.window), nullptr);
        if (isMagnified(c.window)) {
            showWorking("frmGraphs");
            if (!magnifyButton(c.window)->isEnabled())
                return;
        }
        const QStringList annsWindow = before;
        open(c.window, false);
        before = annsWindow;
    } else {
        run(c.command, c.window);
    }
    ASSERT_NE(mdi, nullptr);
    // A switch, a log-on and a restart build the working window anew, at the top of its pane.
    const bool otherRows = c.command == Command::ProfileSwitched || restart;
    if (otherRows || c.command == Command::LoggedOff)
        scrolledTo = -1;
    if (quick && restart) {
        // The restart builds the main window anew, and the quick journal it floated over goes with
        // the old one.
        showWorking("frmData");
        EXPECT_EQ(quickJournal(), nullptr);
        return;
    }
    const bool switched = c.command == Command::ProfileSwitched || c.command == Command::SwitchedToNoWeighIn
                          || c.command == Command::SwitchedToNoHeight;
    check(c.window,
          c.command == Command::LoggedOff ? PlaceAfter::NotAsked
          : otherRows                       ? PlaceAfter::First
                                            : PlaceAfter::Kept,
          switched);
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) { return nameOf(info.param.command); }

// One suite per window, so that the windows' rows of the table run side by side.
INSTANTIATE_TEST_SUITE_P(JournalDay, FollowTable, ::testing::ValuesIn(casesFor(Window::JournalDay)), caseName);
INSTANTIATE_TEST_SUITE_P(JournalAllDates, FollowTable, ::testing::ValuesIn(casesFor(Window::JournalAllDates)), caseName);
INSTANTIATE_TEST_SUITE_P(Planner, FollowTable, ::testing::ValuesIn(casesFor(Window::Planner)), caseName);
INSTANTIATE_TEST_SUITE_P(QuickJournal, FollowTable, ::testing::ValuesIn(casesFor(Window::QuickJournal)), caseName);
INSTANTIATE_TEST_SUITE_P(QuickJournalHidden, FollowTable, ::testing::ValuesIn(casesFor(Window::QuickJournalHidden)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Calendar, FollowTable, ::testing::ValuesIn(casesFor(Window::Calendar)), caseName);
INSTANTIATE_TEST_SUITE_P(Charts, FollowTable, ::testing::ValuesIn(casesFor(Window::Charts)), caseName);
INSTANTIATE_TEST_SUITE_P(MagnifiedChart1, FollowTable, ::testing::ValuesIn(casesFor(Window::MagnifiedChart1)), caseName);
INSTANTIATE_TEST_SUITE_P(MagnifiedChart2, FollowTable, ::testing::ValuesIn(casesFor(Window::MagnifiedChart2)), caseName);
INSTANTIATE_TEST_SUITE_P(MagnifiedChart3, FollowTable, ::testing::ValuesIn(casesFor(Window::MagnifiedChart3)), caseName);
INSTANTIATE_TEST_SUITE_P(MagnifiedChart4, FollowTable, ::testing::ValuesIn(casesFor(Window::MagnifiedChart4)), caseName);
INSTANTIATE_TEST_SUITE_P(MagnifiedBMI, FollowTable, ::testing::ValuesIn(casesFor(Window::MagnifiedBMI)), caseName);

} // namespace
} // namespace shelltest
