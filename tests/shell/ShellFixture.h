#pragma once

#include <gtest/gtest.h>

#include "shell/WorkingWindow.h"
#include "support/FixedClock.h"
#include "support/Responder.h"
#include "support/TempFolders.h"

#include <QCloseEvent>
#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace shell {
class frmMDI;
}
namespace tools {
class frmTools;
}

namespace shelltest {

// A working window as the main window sees it: it shows a day, has a view, writes what is
// being typed, and counts what it was asked to do.
class FakeWindow : public QWidget, public shell::WorkingWindow {
    Q_OBJECT
public:
    explicit FakeWindow(QWidget* parent = nullptr) : QWidget(parent) {}

    QDate date;
    bool single = false;
    int commits = 0;
    int allClicks = 0;
    int singleClicks = 0;
    int* closes = nullptr; // counted outside: the window is deleted after its close

    QDate shownDate() const override { return date; }
    bool showsSingleDate() const override { return single; }
    void optViewAll_Click(bool value) override { allClicks += value ? 1 : 0; }
    void optViewSingle_Click(bool value) override { singleClicks += value ? 1 : 0; }
    void commitPendingEdit() override { ++commits; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (closes)
            ++*closes;
        QWidget::closeEvent(event);
    }
};

// Each test starts from a fresh data folder holding a copy of the shipped data file (not yet
// open), a fixed day, hooks at their defaults (their lines collected), an ending that is only
// counted, and a responder for the boxes; everything the shell holds goes again afterwards.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The shipped empty data file copied in as tlg.dat.
    void provideDataFile();
    // Opens the data file on a connection of the test's own, runs the statements, closes it.
    void changeDataFile(const QStringList& statements);
    // Main, with the start-up's boxes answered by the responder as scripted.
    shell::frmMDI* runMain();
    // A program of that name in the data folder that does nothing; its path.
    QString idleProgram(const char* name);
    // The tutorial selector's path names such a program, so a LaunchRecorder records its start.
    void provideTutorialSelector();
    // Stored settings of the program's key.
    static QString stored(const char* name);
    static void store(const char* name, const QString& value);
    // The error log's lines, without their date and time.
    QStringList logLines() const;
    // Lets deleteLater and queued events run.
    static void settle();
    // File > Backup into media/ of the data folder, its boxes answered: the program restarts.
    void backUpFromTheFileMenu(shell::frmMDI& mdi);
    // Tools > Goal Planner while a sample profile is shown (its notice answered).
    QPointer<tools::frmTools> openPlannerOnASampleProfile();

    std::unique_ptr<testsupport::TempFolders> folders;
    std::unique_ptr<testsupport::FixedClock> clock;
    tests::Responder responder;
    QStringList hookLines;
    int endings = 0;

private:
    unsigned runnersMask = 022;
};

} // namespace shelltest
