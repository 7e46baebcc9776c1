#pragma once

#include "platform/Modal.h"

// What every benchmark program shares: no box or window ever waits for a person, and the size of
// the generated profile comes from the command line.
namespace bench {

// Cancels every box and window; an unexpected box is reported on stderr.
class Refuser : public platform::ModalHandler {
public:
    platform::Answer messageBox(const platform::MessageBoxRequest& request) override;
    platform::InputResult inputBox(const platform::InputBoxRequest&) override { return {}; }
    QString chooseFile(platform::FileDialogKind, const platform::FileRequest&) override { return {}; }
    QString chooseFolder(const platform::FolderRequest&) override { return {}; }
    int showModal(QDialog&, QWidget*) override { return 0; }
};

// Takes "--years=N" off the command line before the benchmark library reads it.
int takeYears(int& argc, char** argv, int fallback);

// What a benchmark program does before its profile is made: headless, en_US, the pending hooks
// quiet, and every box refused while the guard lives.
class QuietProgram {
public:
    QuietProgram();
    ~QuietProgram();
    QuietProgram(const QuietProgram&) = delete;
    QuietProgram& operator=(const QuietProgram&) = delete;

private:
    Refuser m_refuser;
};

// Selects headless drawing; call before the QApplication is made.
void useOffscreenPlatform();

// Runs the registered benchmarks with the rest of the command line; non-zero for an unknown flag.
int runRegisteredBenchmarks(int& argc, char** argv);

} // namespace bench
