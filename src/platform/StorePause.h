#pragma once

#include <QString>

#include <functional>

namespace platform {

// A test seam that stops a store part way, so that a test can end the program there as a crash
// would. Once armed, the N-th statement that writes a table of a database file (the temporary
// schema does not count), the N-th commit of an outermost transaction or the N-th write step of
// the settings file (a write of the file or of its pending copy, the copy's rename) runs the
// pause just before it runs itself. In the program, TRIMLOG_STORE_PAUSE names a control file: a
// test writes "write N", "commit N" or "settings N" into it to arm the next store; the pause writes "<file>.paused" (the
// step and its statement) and waits there to be killed. Without that variable and unarmed, each
// step costs the test of one flag.
class StorePause {
public:
    enum class Step { Write, Commit, Settings };
    // Runs at the step with a description of it ("write 2: UPDATE ...").
    using Action = std::function<void(const QString& step)>;

    // Counts from the next step on; the pause runs once, then the seam is disarmed.
    static void arm(Step step, int count, Action action);
    static void disarm();
    static bool isArmed();

    // The database layer's calls.
    static void beforeWrite(const QString& sql);
    static void beforeCommit();
    // The settings store's call, naming the step.
    static void beforeSettingsWrite(const QString& what);
};

} // namespace platform
