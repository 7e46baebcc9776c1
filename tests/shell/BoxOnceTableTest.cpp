#include "ShellFixture.h"

#include "app/ProgramHooks.h"
#include "charts/ChartMenu.h"
#include "charts/NRGraph.h"
#include "charts/frmGraphProperties.h"
#include "charts/frmGraphs.h"
#include "charts/frmGraphsZoom.h"
#include "charts/frmGraphsZoomBMI.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "platform/SettingsKeys.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/frmMDI.h"

#include <QPushButton>
#include <QTest>

#include <iostream>
#include <ostream>

// The box-once table: a profile short of some data, each window that draws charts, each door into
// its drawing. A door shows at most one box, and no box once answered comes again from a door of
// the same window that changes nothing (a window that draws on activation or resize draws its
// error state once).
namespace shelltest::boxonce {
namespace {

namespace keys = platform::keys;

enum class Profile { NoHeight, NoWeighIn, OneWeighIn, NoMeasurement };
enum class Window { Charts, Magnified1, Magnified2, Magnified3, Magnified4, MagnifiedBMI };

const char* nameOf(Profile profile)
{
    switch (profile) {
    case Profile::NoHeight: return "NoHeight";
    case Profile::NoWeighIn: return "NoWeighIn";
    case Profile::OneWeighIn: return "OneWeighIn";
    case Profile::NoMeasurement: return "NoMeasurement";
    }
    return "";
}

const char* nameOf(Window window)
{
    switch (window) {
    case Window::Charts: return "Charts";
    case Window::Magnified1: return "Magnified1";
    case Window::Magnified2: return "Magnified2";
    case Window::Magnified3: return "Magnified3";
    case Window::Magnified4: return "Magnified4";
    case Window::MagnifiedBMI: return "MagnifiedBMI";
    }
    return "";
}

int personOf(Profile profile) { return 3 + int(profile); }

struct Case {
    Profile profile;
    Window window;
};

void PrintTo(const Case& c, std::ostream* out) { *out << nameOf(c.profile) << " x " << nameOf(c.window); }

// Di (3) has weighings, meals and measurements but no height; Bob (4) meals only; Eve (5) one
// weighing, meals and one measurement; Cy (6) weighings, meals and a height, no measurement.
QStringList profileRows()
{
    return {
        "INSERT INTO people (PersonID, PersonName, GenderID, BirthDate, HeightFeet, HeightInches, Goal, GoalMethodID, "
        "GoalMethodLbsWeek, NutTargetID) VALUES (3, 'Di', 2, '1985-01-01', NULL, NULL, 160, 1, 1, 22), "
        "(4, 'Bob', 1, '1975-01-01', 6, 0, 180, 1, 1, 22), (5, 'Eve', 2, '1990-01-01', 5, 5, 140, 1, 1, 22), "
        "(6, 'Cy', 1, '1970-01-01', 5, 9, 170, 1, 1, 22)",
        "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (3, '2024-03-01', 170, 0), "
        "(3, '2024-03-08', 167, 3), (5, '2024-03-01', 150, 0), (6, '2024-03-01', 190, 0), (6, '2024-03-08', 188, 2)",
        "INSERT INTO measurements (PersonID, RecordID, ThisDate, Chest, Waist) VALUES (3, 1, '2024-03-01', 40, 30), "
        "(3, 2, '2024-03-08', 39, 29), (5, 1, '2024-03-01', 36, 28)",
        "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
        "(90001, 'Xfood', 3, '1 cup', 100, 2)",
        "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) VALUES "
        "(3, 1, '2024-03-01', 1, 90001, 18, 1800, 0), (3, 2, '2024-03-02', 1, 90001, 19, 1900, 0), "
        "(4, 1, '2024-03-01', 1, 90001, 18, 1800, 0), (4, 2, '2024-03-02', 1, 90001, 19, 1900, 0), "
        "(5, 1, '2024-03-01', 1, 90001, 18, 1800, 0), (5, 2, '2024-03-02', 1, 90001, 19, 1900, 0), "
        "(6, 1, '2024-03-01', 1, 90001, 18, 1800, 0), (6, 2, '2024-03-02', 1, 90001, 19, 1900, 0)",
    };
}

// Answers every box as a user would who wants the box gone (a question with No or Cancel, else
// OK) and records its title; Chart Properties is closed with OK.
class BoxCounter : public platform::ModalHandler {
public:
    BoxCounter() : m_previous(platform::Modal::setHandler(this)) {}
    ~BoxCounter() override { platform::Modal::setHandler(m_previous); }
    BoxCounter(const BoxCounter&) = delete;
    BoxCounter& operator=(const BoxCounter&) = delete;

    QStringList titles;

    platform::Answer messageBox(const platform::MessageBoxRequest& request) override
    {
        titles << request.title;
        switch (request.buttons) {
        case platform::Buttons::YesNo:
        case platform::Buttons::YesNoCancel: return platform::Answer::No;
        case platform::Buttons::OkCancel: return platform::Answer::Cancel;
        default: return platform::Answer::Ok;
        }
    }
    platform::InputResult inputBox(const platform::InputBoxRequest& request) override
    {
        titles << request.title;
        return {};
    }
    QString chooseFile(platform::FileDialogKind, const platform::FileRequest& request) override
    {
        titles << request.title;
        return {};
    }
    QString chooseFolder(const platform::FolderRequest& request) override
    {
        titles << request.title;
        return {};
    }
    int showModal(QDialog& dialog, QWidget*) override
    {
        auto* properties = qobject_cast<charts::frmGraphProperties*>(&dialog);
        if (!properties) {
            titles << dialog.windowTitle();
            return QDialog::Rejected;
        }
        dialog.show();
        QTest::mouseClick(properties->cmdOK, Qt::LeftButton);
        return dialog.result();
    }

private:
    platform::ModalHandler* m_previous;
};

class BoxOnceTable : public ShellFixture, public ::testing::WithParamInterface<Case> {
protected:
    shell::frmMDI* mdi = nullptr;
    BoxCounter boxes;
    // Each door with the boxes it showed, for the report.
    QStringList report;
    // The boxes the case's window showed so far, over all its doors.
    QStringList told;
    bool menuOffered = false;

    void TearDown() override
    {
        if (QWidget* w = magnified())
            w->close();
        ShellFixture::TearDown();
    }

    void start(Profile profile)
    {
        changeDataFile(profileRows());
        store(keys::PersonID, QString::number(personOf(profile)));
        store(keys::NutrientID, "1");
        installProgramHooks();
        // The menu itself is the main window's; the case reads only whether a chart offers it.
        core::pendingHooks().PopupChartMenu = [this](QWidget*, const QPoint&, bool) { menuOffered = true; };
        mdi = runMain();
        settle();
    }

    static charts::frmGraphs* chartsWindow() { return qobject_cast<charts::frmGraphs*>(shell::shellState().CurrentForm); }

    QWidget* magnified() const
    {
        const Window window = GetParam().window;
        if (window == Window::MagnifiedBMI)
            return charts::frmGraphsZoomBMI::loaded();
        return window == Window::Charts ? nullptr : charts::frmGraphsZoom::loaded(chartOf(window));
    }

    static int chartOf(Window window) { return window == Window::Charts || window == Window::MagnifiedBMI ? 0 : int(window); }

    // Runs a door and records the boxes it showed; a door that is not open to the user is "off".
    void door(const char* name, const std::function<bool()>& open)
    {
        const qsizetype first = boxes.titles.size();
        const bool ran = open();
        settle();
        const QStringList shown = boxes.titles.mid(first);
        told << shown;
        report << QStringLiteral("%1: %2").arg(QString::fromLatin1(name),
                                                 !ran ? QStringLiteral("off")
                                                 : shown.isEmpty() ? QStringLiteral("no box")
                                                                   : shown.join(QStringLiteral(", ")));
        EXPECT_LE(shown.size(), 1) << name << " showed " << shown.join(QStringLiteral(", ")).toStdString();
    }

    void openCharts()
    {
        shell::ShowForm(QStringLiteral("frmGraphs"));
        settle();
    }

    // Another window takes the activation and gives it back.
    void activateAgain(QWidget* window)
    {
        QWidget other;
        other.setWindowTitle(QStringLiteral("other"));
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        other.close();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    static void resizeBy(QWidget* window, int more)
    {
        window->resize(window->width() + more, window->height() + more);
    }

    // The right-click on a chart, and Properties > OK when it offers the menu.
    bool propertiesOk(charts::NRGraph* chart)
    {
        menuOffered = false;
        QTest::mouseClick(chart, Qt::RightButton);
        if (!menuOffered)
            return false;
        charts::mnuPM2Properties_Click(mdi);
        return true;
    }

    void chartsDoors()
    {
        door("open", [this] {
            openCharts();
            return chartsWindow() != nullptr;
        });
        charts::frmGraphs* charts = chartsWindow();
        ASSERT_NE(charts, nullptr);
        door("Redraw", [charts] {
            bool any = false;
            for (int chart = 1; chart <= 4; ++chart) {
                if (charts->cmdRedraw[chart]->isEnabled()) {
                    QTest::mouseClick(charts->cmdRedraw[chart], Qt::LeftButton);
                    any = true;
                }
            }
            return any;
        });
        door("Properties OK", [this, charts] {
            bool any = false;
            for (int chart = 1; chart <= 4; ++chart)
                any = propertiesOk(charts->gphGraphs[chart]) || any;
            return any;
        });
        door("activation", [this] {
            activateAgain(mdi);
            return true;
        });
        door("resize", [this] {
            resizeBy(mdi, 60);
            return true;
        });
    }

    void magnifiedDoors(Window window)
    {
        openCharts();
        charts::frmGraphs* charts = chartsWindow();
        ASSERT_NE(charts, nullptr);
        QPushButton* magnify = window == Window::MagnifiedBMI ? charts->cmdZoomBMI : charts->cmdZoom[chartOf(window)];
        door("Magnify", [magnify] {
            if (!magnify->isEnabled())
                return false;
            QTest::mouseClick(magnify, Qt::LeftButton);
            return true;
        });
        QWidget* w = magnified();
        if (!w)
            return; // nothing to magnify: no door of the window is open
        auto* zoom = qobject_cast<charts::frmGraphsZoom*>(w);
        door("Redraw", [zoom] {
            if (!zoom || !zoom->cmdRedraw->isEnabled())
                return false;
            QTest::mouseClick(zoom->cmdRedraw, Qt::LeftButton);
            return true;
        });
        door("Properties OK", [this, zoom] { return zoom && propertiesOk(zoom->gphGraphN); });
        door("activation", [this, w] {
            activateAgain(w);
            return true;
        });
        door("resize", [w] {
            resizeBy(w, 60);
            return true;
        });
    }
};

TEST_P(BoxOnceTable, EachDoorShowsAtMostOneBoxAndNoneComesBack)
{
    const Case c = GetParam();
    start(c.profile);
    ASSERT_NE(mdi, nullptr);
    ASSERT_EQ(core::mainState().CurrentPersonID, QString::number(personOf(c.profile)));
    if (c.window == Window::Charts) {
        chartsDoors();
    } else {
        magnifiedDoors(c.window); // the charts window's own boxes before Magnify are not counted
    }
    for (const QString& title : told)
        EXPECT_EQ(told.count(title), 1) << "\"" << title.toStdString() << "\" came back";
    // The charts window tells once what it cannot draw (a profile without weighings asked for one).
    if (c.window == Window::Charts && c.profile == Profile::NoHeight) {
        EXPECT_EQ(told.count(QStringLiteral("Error Calculating BMI Data")), 1);
    }
    if (c.window == Window::Charts && c.profile == Profile::NoWeighIn) {
        EXPECT_EQ(told.count(QStringLiteral("Graphing Unavailable")), 1);
    }
    std::cout << nameOf(c.profile) << " x " << nameOf(c.window) << ": " << report.join(QStringLiteral("; ")).toStdString()
              << '\n';
}

QList<Case> cases()
{
    QList<Case> all;
    for (Profile profile : {Profile::NoHeight, Profile::NoWeighIn, Profile::OneWeighIn, Profile::NoMeasurement}) {
        for (Window window : {Window::Charts, Window::Magnified1, Window::Magnified2, Window::Magnified3,
                              Window::Magnified4, Window::MagnifiedBMI})
            all.append({profile, window});
    }
    return all;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(nameOf(info.param.profile)) + "_" + nameOf(info.param.window);
}

INSTANTIATE_TEST_SUITE_P(Charts, BoxOnceTable, ::testing::ValuesIn(cases()), caseName);

} // namespace
} // namespace shelltest::boxonce
