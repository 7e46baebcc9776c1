#pragma once

#include "../shell/ShellFixture.h"

#include <QString>
#include <QStringList>

namespace shell {
class frmMDI;
}

namespace layouttest {

// The program as it starts on a real X server, every part's windows installed, at the main
// window's default size on a fixed day in December (the long month captions either side). Each
// window is judged by the layout check; findings not tolerated fail the test by name.
class LayoutSweep : public shelltest::ShellFixture {
protected:
    void SetUp() override;

    // Main, past the splash, on the calendar.
    shell::frmMDI* startProgram();
    // The working window brought up from the navigation frame's button of that caption.
    QWidget* showWorkingWindow(const QString& name);
    // Fails the test for every finding on the window (each of its tab pages) not tolerated.
    void expectFits(QWidget* window);

    shell::frmMDI* mdi = nullptr;
};

// Findings that are known and left for later, by their leading text ("window > control").
bool tolerated(const QString& finding);

} // namespace layouttest
