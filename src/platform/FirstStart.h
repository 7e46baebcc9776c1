#pragma once

#include <QString>

namespace platform {

// What an installer did on the first start: a data folder holding a fresh database.
class FirstStart {
public:
    enum class Outcome {
        FolderExisted,  // nothing to do; a missing database there is reported by the start-up itself
        Provisioned,    // the data folder was created and holds tlg.dat
        Failed,         // see error; no folder and no partial file are left behind
    };
    struct Result {
        Outcome outcome = Outcome::FolderExisted;
        QString error;
        bool failed() const { return outcome == Outcome::Failed; }
    };

    // When the data folder does not exist, creates it and copies the shipped tlg2x.dat into it
    // as tlg.dat. Shows nothing: the caller reports a failure.
    static Result provisionDataFolder();
};

} // namespace platform
