#pragma once

#include "BenchSupport.h"
#include "ProfileGenerator.h"

#include "platform/LaunchRecorder.h"
#include "platform/Modal.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

#include <functional>

namespace shell {
class frmMDI;
}

// The whole program, started as trimlog's main() starts it, on a generated profile; a program
// it would start (a text editor for an export) is only recorded.
namespace bench {

// Goes ahead as a user would: every box gets its first button (OK, Yes), a chooser the path set,
// and each of our windows is shown and painted, then worked by onWindow when set, else closed.
class Answerer : public platform::ModalHandler {
public:
    platform::Answer messageBox(const platform::MessageBoxRequest& request) override;
    platform::InputResult inputBox(const platform::InputBoxRequest&) override { return {}; }
    QString chooseFile(platform::FileDialogKind, const platform::FileRequest&) override { return file; }
    QString chooseFolder(const platform::FolderRequest&) override { return folder; }
    int showModal(QDialog& dialog, QWidget*) override;

    QString file;
    QString folder;
    std::function<int(QDialog&)> onWindow;
};

class ProgramRun {
public:
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The data folder with the profile of so many years as tlg.dat, the hooks installed; false,
    // said on stderr, on failure.
    bool prepare(int years);
    // The start-up; the main window, or nullptr when the start ended early.
    shell::frmMDI* start();
    // File > Exit: the main window closes, the shut-down runs and the data file closes.
    void exit();
    // Lets deleteLater and queued events run.
    static void settle();

    QString dataFolder() const { return m_folder.path(); }
    const ProfileSpec& spec() const { return m_spec; }
    Answerer& answers() { return m_answers; }

private:
    QTemporaryDir m_folder;
    ProfileSpec m_spec;
    Answerer m_answers;
    platform::LaunchRecorder m_launches; // nothing outside the program is ever started
    platform::ModalHandler* m_previous = nullptr;
};

// The main() of a benchmark program over the whole program: the profile of --years (20 unless
// told) and the program started on it, record's run through what the benchmarks repeat (data
// reachable through current meanwhile), then the benchmarks registered and run.
template<typename Data>
int runOnProgram(int argc, char** argv, Data*& current, bool (*record)(Data&), void (*registerAll)())
{
    useOffscreenPlatform();
    const int years = takeYears(argc, argv, 20);
    QApplication app(argc, argv);
    QuietProgram quiet;
    Data data;
    current = &data;
    if (!data.program.prepare(years) || !record(data)) {
        std::fprintf(stderr, "%s: the program did not run through\n", argv[0]);
        return 1;
    }
    registerAll();
    const int result = runRegisteredBenchmarks(argc, argv);
    data.program.exit();
    return result;
}

} // namespace bench
