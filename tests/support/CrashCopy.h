#pragma once

#include "platform/StorePause.h"

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// What a crash at a step of a store would leave of a data file: armed on construction (StorePause),
// the step copies the file and its journal, as they are at that instant, into a folder of their
// own, with the settings file and its pending copy when they stand beside it. path() is that copy:
// opened, SQLite rolls its journal back as the next start would.
// Disarmed when it goes.
class CrashCopy {
public:
    CrashCopy(const QString& dataFile, platform::StorePause::Step step, int count);
    ~CrashCopy();
    CrashCopy(const CrashCopy&) = delete;
    CrashCopy& operator=(const CrashCopy&) = delete;

    bool taken() const { return !step_.isEmpty(); }
    // Where the store was stopped ("write 2: UPDATE ...").
    const QString& step() const { return step_; }
    QString path() const;
    QString folder() const { return dir_.path(); }

private:
    QString dataFile_;
    QTemporaryDir dir_;
    QString step_;
};

} // namespace testsupport
