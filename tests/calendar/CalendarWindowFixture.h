#pragma once

#include <gtest/gtest.h>

#include "calendar/DateLabel.h"
#include "calendar/RewardState.h"
#include "calendar/WeightBox.h"
#include "calendar/frmData.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "platform/Paths.h"
#include "support/FixedClock.h"
#include "support/KeyTyping.h"
#include "support/MainDbCopy.h"
#include "support/Responder.h"
#include "support/TempFolders.h"
#include "units/Colors.h"
#include "units/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>
#include <optional>

// For the calendar window: a data folder with a copy of the shipped data file, one profile (id 1), the default options and
// today fixed at Tuesday 10 March 2026; the calendar window is opened by the test.
class CalendarWindowTest : public ::testing::Test {
protected:
    static constexpr units::OleColor ProfileColor = 0xFFE0C0;

    void SetUp() override
    {
        core::resetPendingHooks();
        calendar::resetRewardState();
        core::setPendingHookLog([](const QString&) {});
        ASSERT_TRUE(testsupport::openMainDbCopy());
        useDefaultOptions();
        core::MainState& state = core::mainState();
        state.CurrentPersonID = QStringLiteral("1");
        state.BackColor = int(ProfileColor);
        state.ErrorLogPath = core::errorLogFile();
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO people (PersonID, PersonName, Goal, BackColor) "
                                                "VALUES (1, 'Test', 150, ?)"),
                                 {ProfileColor}));
    }

    void TearDown() override
    {
        window.reset();
        core::resetPendingHooks();
        calendar::resetRewardState();
    }

    static platform::Database& db() { return core::MainDB(); }

    // The calendar's options at their defaults, set directly (loading them would write every
    // default to the settings file).
    static void useDefaultOptions()
    {
        core::Options& options = core::options();
        options.UomID = 1;
        options.OpenToday = true;
        options.ShowLoss = false;
        options.ColorCoding = true;
        options.LossFactor = 1;
        options.ShowCalories = false;
        options.NutrientID = 102;
        options.UomDisplay = QStringLiteral("Lbs");
    }

    void addWeight(const QDate& day, double weight, double loss)
    {
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) "
                                                "VALUES (1, ?, ?, ?)"),
                                 {day, weight, loss}));
    }

    struct Row {
        double weight = 0;
        double loss = 0;
    };
    static std::optional<Row> storedRow(const QDate& day)
    {
        const auto result = db().query(
            QStringLiteral("SELECT ThisWeight, ThisLoss FROM weight_loss WHERE PersonID = 1 AND ThisDate = ?"), {day});
        if (!result || result->rows.isEmpty())
            return std::nullopt;
        return Row{result->rows[0][0].toDouble(), result->rows[0][1].toDouble()};
    }
    static int rowCount()
    {
        return db().scalar(QStringLiteral("SELECT count(*) FROM weight_loss WHERE PersonID = 1")).toInt();
    }

    // Builds, shows and activates the window as the main window does.
    void openCalendar()
    {
        window = std::make_unique<calendar::frmData>();
        window->resize(units::twipsToPx(8085, 5520));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->Form_Activate();
    }

    int cellOf(const QDate& day) const
    {
        for (int i = 1; i <= calendar::CellCount; ++i) {
            if (window->txtDateGridValue[i]->date() == day)
                return i;
        }
        return 0;
    }
    calendar::WeightBox* box(const QDate& day) const { return window->txtData[cellOf(day)]; }
    QLabel* loss(const QDate& day) const { return window->txtLoss[cellOf(day)]; }

    // Clicks into the day's box and types over its text, as a user does.
    void typeWeight(const QDate& day, const QString& text)
    {
        calendar::WeightBox* target = box(day);
        QTest::mouseClick(target, Qt::LeftButton);
        target->selectAll();
        if (text.isEmpty())
            QTest::keyClick(target, Qt::Key_Delete);
        else
            testsupport::typeText(target, text);
    }
    // Leaves the focused box with the Tab key.
    static void pressTab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    // Types a weight and leaves the box.
    void enterWeight(const QDate& day, const QString& text)
    {
        typeWeight(day, text);
        pressTab();
    }

    static QColor back(QWidget* control) { return control->palette().color(QPalette::Window); }
    static QColor textColor(QWidget* control) { return control->palette().color(QPalette::WindowText); }

    testsupport::TempFolders folders;
    testsupport::FixedClock clock{QDate(2026, 3, 10)};
    std::unique_ptr<calendar::frmData> window;
};

inline QDate march(int day) { return QDate(2026, 3, day); }
