/*
 * Replaces the data file by a backup, step by step, on top of a folder window that the base class
 * supplies. cmdOK_Click() lets go of the data file, leaves the asking, copying and replacing to
 * restore(), and then asks for the restart whatever came out. restore() returns true only when
 * restoreDataFile() succeeded; each way to false leaves its own status line. Whether the safety
 * copy worked is kept in m_safetyCopy, because the wording of a later failure box depends on it.
 */
#include "exchange/frmRestore.h"

#include "core/DataFileCheck.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "exchange/BackupArchive.h"
#include "exchange/ProgramRestart.h"
#include "exchange/WaitCursor.h"
#include "platform/input/InputHolds.h"
#include "platform/Modal.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace exchange {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::Modal;

// A free function, because the texts go to the base class constructor before any member of
// frmRestore exists.
BackupFolderWindow::Texts restoreTexts()
{
    BackupFolderWindow::Texts t;
    t.caption = QStringLiteral("Trimlog Vexa Restore");
    t.intro = QStringLiteral("Please type or select your backup path below and click <Restore Now> to start the restore "
                             "process.  If using a floppy diskette, zip disk, or other removable media, please insert "
                             "it before continuing.");
    t.folderLabel = QStringLiteral("Restore From:");
    t.browseTitle = QStringLiteral("Please select a drive or folder where your backup exists and click <OK>.");
    t.status = QStringLiteral("Click <Restore Now> to begin...");
    t.okText = QStringLiteral("Restore &Now");
    t.okTip = QStringLiteral("Click here to start the restore process");
    t.cancelTip = QStringLiteral("Click here to cancel the restore process");
    t.helpContext = 66;
    return t;
}

} // namespace

frmRestore::frmRestore(QWidget* parent) : BackupFolderWindow(restoreTexts(), parent)
{
    setObjectName(QStringLiteral("frmRestore"));
    // SSFrame1 and extraArea() are inherited, and the base constructor has run by now, so the
    // warning can be hung on them.
    SSPanel5 = new QLabel(QStringLiteral("WARNING: All of your existing data will be replaced by this operation."), SSFrame1);
    SSPanel5->setObjectName(QStringLiteral("SSPanel5"));
    SSPanel5->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SSPanel5->setWordWrap(true);
    extraArea()->addWidget(SSPanel5);
}

void frmRestore::cmdOK_Click()
{
    // the data file is let go of and replaced: input waits for the end, told by its box
    const platform::LongWorkHold work;
    // Comes before the question in restore(), so the data file is already released when the user
    // cancels; that is why the restart below does not depend on completed.
    letGoOfDataFile();
    const bool completed = restore();
    if (completed)
        reportComplete();
    // After a success accept() has already closed the window, but this function still runs to its
    // end and gets here.
    restartOnceReturned();
}

bool frmRestore::restore()
{
    if (!confirmRestore()) {
        setStatus(QStringLiteral("Restore Canceled."));
        return false;
    }
    platform::letWorkEventsRun();
    WaitCursor wait;
    setStatus(QStringLiteral("Making a copy of current data file..."));
    QString copyError;
    m_safetyCopy = makeSafetyCopy(&copyError);
    // A failed copy is logged and the restore goes on; nothingChangedText() then leaves the copy
    // out of its sentence.
    if (!m_safetyCopy)
        core::LogError(QStringLiteral("frmRestore"), QStringLiteral("cmdOK_Click"),
                       QStringLiteral("The safety copy could not be made: ") + copyError);
    setStatus(QStringLiteral("Restoring Data File..."));
    const QString archivePath = backupArchivePath(chosenFolder());
    // A folder that bears the archive's name counts as missing too, since isFile() is false for
    // it.
    if (!QFileInfo(archivePath).isFile()) {
        reportMissingArchive();
        return false;
    }
    return restoreFrom(archivePath);
}

bool frmRestore::confirmRestore()
{
    // Only Ok goes on; any other answer from the box counts as a cancel.
    return Modal::messageBox(QStringLiteral("The data file will now be restored from the backup location that you have "
                                            "specified.  Click <OK> to continue or click <Cancel> if you want to "
                                            "cancel the restore now."),
                             Buttons::OkCancel, Icon::Question, QStringLiteral("Continue with Restore?"))
        == Answer::Ok;
}

bool frmRestore::restoreFrom(const QString& archivePath)
{
    const platform::ZipResult restored = restoreDataFile(archivePath);
    if (restored.ok())
        return true;
    core::LogError(QStringLiteral("frmRestore"), QStringLiteral("cmdOK_Click"), restored.message);
    // RestoreTooNew has its own report; every other code goes to the general box with its number
    // and reason. Both ways end in the same status line.
    if (restored.code == RestoreTooNew)
        core::reportDataFileTooNew(restored.message);
    else
        reportFailure(restored);
    setStatus(QStringLiteral("Error restoring backup file.  Restore Canceled."));
    return false;
}

// Builds one sentence in two forms: without a safety copy it stops after "as it was before", with
// one it goes on to name the copy's path.
QString frmRestore::nothingChangedText() const
{
    const QString kept = QStringLiteral("Nothing was changed: your data file \"%1\" is as it was before")
                             .arg(QDir::toNativeSeparators(core::mainDbFile()));
    if (!m_safetyCopy)
        return kept + QLatin1Char('.');
    // arg() belongs to the second literal alone, not to the joined text, so a "%1" that happens to
    // stand in the data file's path inside kept is not filled in.
    return kept + QStringLiteral(", and a copy of it is kept as \"%1\".")
                      .arg(QDir::toNativeSeparators(platform::Paths::dataFile(QString::fromLatin1(SafetyCopyName))));
}

// The number, the reason in words, and that the data file was left as it was.
void frmRestore::reportFailure(const platform::ZipResult& restored)
{
    Modal::messageBox(QStringLiteral("The restore could not be completed due to an error.  Error Number: ")
                          + QString::number(restored.code) + QStringLiteral("\n\n") + restoreFailureReason(restored)
                          + QStringLiteral("\n\n") + nothingChangedText(),
                      Buttons::Ok, Icon::Critical, QStringLiteral("Error During Restore"));
}

void frmRestore::reportMissingArchive()
{
    Modal::messageBox(QStringLiteral("The restore could not be completed, because the backup file was not found in the "
                                     "location specified.  No data has been lost from your current data file, "
                                     "however."),
                      Buttons::Ok, Icon::Critical, QStringLiteral("Restore Cancelled"));
    setStatus(QStringLiteral("Error restoring backup file.  Restore Canceled."));
}

void frmRestore::reportComplete()
{
    setStatus(QStringLiteral("Restore complete."));
    Modal::messageBox(QStringLiteral("Restore Complete!  Trimlog Vexa will now restart with your newly restored data."),
                      Buttons::Ok, Icon::None, QStringLiteral("Restore Complete"));
    // Closes the window only after the user has answered the box.
    accept();
}

} // namespace exchange
