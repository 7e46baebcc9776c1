#pragma once

#include "../shell/ShellFixture.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace charts {
class frmGraphs;
}
namespace journal {
class frmDiary;
}
namespace shell {
class frmMDI;
}

namespace layouttest {

// A window a menu opens, made over its owner.
struct MenuWindow {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
};

// What the sweep judges of each window it opens. Each program of the sweep defines it: the
// layout (test_layout, on a real X server) or the keyboard's way through it (test_keyboard).
void judgeWindow(QWidget* window);
// Whether the program judges on a real X server, with real fonts.
extern const bool SweepOnXcb;

// The program as it starts, every part's windows installed, at the main window's default size on
// a fixed day in December (the long month captions either side). Each window is judged by the
// program's judgement; its findings fail the test by name.
class LayoutSweep : public shelltest::ShellFixture {
protected:
    void SetUp() override;

    // Main, past the splash, on the calendar.
    shell::frmMDI* startProgram();
    // The working window brought up from the navigation frame's button of that caption.
    QWidget* showWorkingWindow(const QString& name);
    // Fails the test for every finding of the program's judgement on the window.
    void expectFits(QWidget* window);
    // Each window made over the main window, shown, judged and closed.
    void expectEachFits(const QList<MenuWindow>& windows);
    // The quick journal from the calendar's button (on that day of the calendar, when given), judged
    // and closed.
    void expectQuickJournalFits(const QDate& day = {});
    // The food picker as the journal's New opens it.
    void expectFoodPickerFits(QWidget* journal);
    // Today's Plan for meals and for exercises, as the journal's buttons open them.
    void expectPlannedItemsFit(journal::frmDiary& journal);
    // Chart Properties of the charts window's second chart.
    void expectChartPropertiesFit(charts::frmGraphs& window);

    shell::frmMDI* mdi = nullptr;
};

// Fails the running test for every finding on the window (each of its tab pages, its charts)
// not tolerated.
void expectNoMisfits(QWidget* window);

// Findings that are known and left for later, by their leading text ("window > control").
bool tolerated(const QString& finding);

} // namespace layouttest
