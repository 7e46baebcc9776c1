#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Whose the data is: the rules of the data folder and of the files the program runs on in it, in one
// place. The program runs only in a folder of the user's that no other user can write into, and only
// on files of the user's alone; what another user made, or could reach, is never run on as it stands.
class DataOwner {
public:
    // The data folder as the start meets it, through a link too. Empty when the program may run in it:
    // none there yet (the first start makes the user's own), or a folder of the user's, which
    // takeFolder closes. Otherwise the box's words, naming the folder and what to change: a folder
    // of another user (whatever its mode: its owner can change it, and the files in it, at will), or
    // something that is no folder.
    static QString folderRefusal(const QString& dir);

    // Closes the user's data folder to every other user before anything in it is read or written.
    // Empty refusal when the program may run in it; note is the line for the log when the folder
    // was open to others. A folder of the user's that stays open to the writes of others (it cannot
    // be closed) is refused like another user's.
    struct Taken {
        QString refusal;
        QString note;
    };
    static Taken takeFolder(const QString& dir);

    // The folder the lock holds, judged again by its descriptor: one put in the judged folder's place
    // meanwhile is not run in either. Empty when it is the user's and closed to others.
    static QString heldFolderRefusal(int fd, const QString& dir);

    // Closes a folder or file of the user's to every other user (its mode less the group's and
    // others' bits). Answers the line for the log when it was open to them or could not be closed;
    // empty when it was closed already.
    static QString closeToOthers(const QString& path);

    // Makes one of the files the program runs on (the data file, the settings file, a log) the
    // user's own before anything opens it. A regular file of the user's alone (no other name, closed
    // to others) stays as it is. So does the user's own file that no one else can write, in a folder
    // of the user's that no one else can write into, reached directly or through the user's link:
    // it is closed to others where it stands (through a link, the file it leads to), as is SQLite's
    // journal of the user's with another name (the user's backup copy of the folder), which is
    // rolled back where it stands. Any other file that others could reach is replaced by a fresh
    // file of the user's holding its contents, so that no descriptor opened before the start
    // reaches what the program writes from now on: another user's file, one with another name (a
    // hard link), one others could write, or one in a folder others could write into. The copy is
    // made under path + FileOps::CopyPartSuffix, closed to others, flushed and exchanged with the
    // entry found in one step; the entry found is set aside (FileOps::setAside); what a cut-off
    // take-over left under that name goes first. Without keepContents (a file whose contents the
    // program must not take from another, SQLite's journal) another user's file, or one with another
    // name others could write, is set aside instead, as is a link of another user, which is never
    // followed. What is no regular file is left to FileOps::judgeForOpening. A copy that cannot be
    // made (a full disk) leaves the file as it was. notes gets a line for the log for everything
    // done or not.
    enum class Made { Kept, ClosedInPlace, TakenOver, SetAside };
    static Made makeOwn(const QString& path, bool keepContents, QStringList* notes);
};

} // namespace platform
