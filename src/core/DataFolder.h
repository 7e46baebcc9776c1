#pragma once

namespace core {

// At start, before the data folder is locked: a folder open to other users of the computer is
// closed to them, with a line in the error log, so that none can read the journal or open the
// folder to hold its lock.
void CloseDataFolderToOthers();

// At start, by the copy that holds the data folder, before anything in it is read: what stands
// under a name the start opens (the settings file, the error log, the data file's journal) and
// would keep it waiting or cannot be read as a file (a FIFO, a device, a folder) is set aside, with
// a line in the error log.
void SetAsideWhatWouldBlockTheStart();

} // namespace core
