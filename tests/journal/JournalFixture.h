#pragma once

#include "DataFileFixture.h"
#include "JournalHostWindow.h"

#include "core/OptionSet.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "journal/JournalState.h"
#include "journal/NutrientLoaders.h"
#include "platform/DataGrid.h"
#include "platform/StepBar.h"
#include "support/FixedClock.h"
#include "support/Responder.h"

#include <QDialog>
#include <QApplication>
#include <QDate>
#include <QMap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVariantMap>

#include <memory>

// The date picker as the calendar provides it: OK writes the day into the box that asked.
class PickerStandIn : public QDialog {
public:
    explicit PickerStandIn(QWidget* owner) : QDialog(owner) { setObjectName(QStringLiteral("frmCalendar")); }
};

// A journal window of the test suite over a copy of the shipped data file, with the program's
// default options, the shipped nutrient selection, a profile of its own (id 3) whose journal each
// test writes, and a responder for every box.
class JournalTest : public DataFileTest {
protected:
    static constexpr int Person = 3;

    void SetUp() override
    {
        DataFileTest::SetUp();
        // A test's own data file need not survive a power cut: no waiting for the disk.
        exec(QStringLiteral("PRAGMA synchronous = OFF"));
        applyOptionDefaults();
        exec(QStringLiteral("INSERT INTO people (PersonID, PersonName, BirthDate, HeightFeet, HeightInches, GenderID, "
                            "BackColor, NutTargetID) VALUES (3, 'Tester', '1980-01-01', 5, 10, 1, 16769216, 200)"));
        exec(QStringLiteral("INSERT INTO nutrition_targets (TargetID, Calories, Fat, SatFat, Sodium, Carbs, Fiber, "
                            "Protein) VALUES (200, 2000, 65, 20, 2400, 300, 25, 50)"));
        core::MainState& state = core::mainState();
        state.CurrentPersonID = QString::number(Person);
        state.BackColor = 0xFFE0C0;
        state.NutTargetID = 200;
        ASSERT_TRUE(journal::LoadNutrientList());
        ASSERT_TRUE(journal::FillSelectedNutrientsArray());
        ASSERT_TRUE(journal::LoadNutritionTargets());
        journal::resetJournalState();
        core::setPendingHookLog([this](const QString& line) { hookLog << line; });
    }

    // The program's default options, without writing them to the settings file.
    static void applyOptionDefaults()
    {
        for (const core::OptionDefinition& option : core::optionDefinitions()) {
            const core::OptionTarget target = option.target();
            if (auto* flag = std::get_if<bool*>(&target))
                **flag = option.defaultText == QLatin1String("-1");
            else if (auto* number = std::get_if<int*>(&target))
                **number = option.defaultText.toInt();
            else if (auto* text = std::get_if<QString*>(&target))
                **text = option.defaultText;
        }
    }

    void TearDown() override
    {
        windows.clear();
        core::resetPendingHooks();
        journal::resetJournalState();
        DataFileTest::TearDown();
    }

    // A window of that kind on the day, loaded, shown and activated.
    tests::JournalHostWindow& openWindow(journal::JournalKind kind, const QDate& day = Day)
    {
        core::mainState().ActiveDate = day;
        windows.push_back(std::make_unique<tests::JournalHostWindow>(kind));
        tests::JournalHostWindow& window = *windows.back();
        if (kind == journal::JournalKind::QuickJournal)
            window.showDateBoxDay(day);
        window.open();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        return window;
    }
    tests::JournalHostWindow& openJournal(const QDate& day = Day)
    {
        return openWindow(journal::JournalKind::Journal, day);
    }

    void insert(const QString& table, const QVariantMap& row)
    {
        QStringList names;
        QStringList marks;
        platform::SqlParams params;
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            names << it.key();
            marks << QStringLiteral("?");
            params.add(it.value());
        }
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(','), marks.join(',')), params);
    }
    // A meal of the profile: the nutrient columns given, IsPlanned as asked.
    void addMeal(int recordId, const QDate& day, int mealType, QVariantMap values = {}, bool planned = false)
    {
        values.insert(QStringLiteral("PersonID"), Person);
        values.insert(QStringLiteral("RecordID"), recordId);
        values.insert(QStringLiteral("ThisDate"), day);
        values.insert(QStringLiteral("MealTypeID"), mealType);
        values.insert(QStringLiteral("IsPlanned"), planned);
        if (!values.contains(QStringLiteral("Amount")))
            values.insert(QStringLiteral("Amount"), 1);
        insert(QStringLiteral("meals"), values);
    }
    void addExercise(int recordId, const QDate& day, double minutes, int calories, bool planned = false)
    {
        insert(QStringLiteral("activities"), {{"PersonID", Person}, {"RecordID", recordId}, {"ThisDate", day},
                                              {"Duration", minutes}, {"Calories", calories}, {"IsPlanned", planned}});
    }
    void addWeight(const QDate& day, double weight)
    {
        insert(QStringLiteral("weight_loss"), {{"PersonID", Person}, {"ThisDate", day}, {"ThisWeight", weight}});
    }
    QVariant scalar(const QString& sql, const platform::SqlParams& params = {}) { return db.scalar(sql, params); }
    int storedWater(const QDate& day)
    {
        return scalar(QStringLiteral("SELECT WaterConsumed FROM other_daily_data WHERE PersonID = ? AND ThisDate = ?"),
                      {Person, day})
            .toInt();
    }

    // A click on the scroll bar's upper or lower arrow, where the style draws it.
    static void clickArrow(QScrollBar& bar, bool upper)
    {
        QTest::mouseClick(&bar, Qt::LeftButton, {}, arrowPoint(bar, upper));
    }
    static QPoint arrowPoint(QScrollBar& bar, bool upper)
    {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar.orientation();
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        option.upsideDown = bar.invertedAppearance();
        const QRect sub = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, &bar);
        const QRect add = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar);
        const QRect arrow = (sub.top() < add.top()) == upper ? sub : add;
        return arrow.center();
    }

    // What a screen reader reads each grid of a journal window as, by the grid's object name.
    static QMap<QString, QString> gridNames(const QWidget& window)
    {
        QMap<QString, QString> names;
        for (const platform::DataGrid* grid : window.findChildren<platform::DataGrid*>())
            if (grid->objectName().startsWith(QLatin1String("grd")))
                names.insert(grid->objectName(), grid->accessibleName());
        return names;
    }

    static inline const QDate Day{2026, 3, 5};

    testsupport::FixedClock clock{QDate(2026, 3, 20)};
    tests::Responder responder;
    QStringList hookLog;
    std::vector<std::unique_ptr<tests::JournalHostWindow>> windows;
};
