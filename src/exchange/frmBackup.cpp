/*
 * Runs a backup from a folder window: it asks for a go-ahead, settles whether an older archive may
 * be replaced, compacts the data file and writes the archive. The click handler lets go of the
 * data file first and asks for the restart last, and backUp between them answers true or false, so
 * no early return can skip the restart. The base window supplies the chosen folder and the status
 * line. A completed backup stores its folder in the settings.
 */
#include "exchange/frmBackup.h"

#include "core/Logs.h"
#include "core/Maintenance.h"
#include "core/Registry.h"
#include "exchange/BackupArchive.h"
#include "exchange/ProgramRestart.h"
#include "exchange/WaitCursor.h"
#include "platform/input/InputHolds.h"
#include "platform/Modal.h"
#include "platform/SettingsKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QFileInfo>
#include <QVBoxLayout>

namespace exchange {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::Modal;

const QString Cancelled = QStringLiteral("Backup cancelled.");

// The intro and the first status name the button by its caption, so a new okText needs both
// reworded.
BackupFolderWindow::Texts backupTexts()
{
    BackupFolderWindow::Texts t;
    t.caption = QStringLiteral("Trimlog Vexa Backup");
    t.intro = QStringLiteral("Please type or select a backup path below and click <Backup Now> to start the backup.  "
                             "If backing up to a floppy diskette, please have a blank, formatted diskette ready.");
    t.folderLabel = QStringLiteral("Backup To:");
    t.browseTitle = QStringLiteral("Please select a drive or directory where you would like to backup your data and "
                                   "click <OK>.");
    t.status = QStringLiteral("Click <Backup Now> to begin...");
    t.okText = QStringLiteral("Backup &Now");
    t.okTip = QStringLiteral("Click here to begin backing up your data");
    t.cancelTip = QStringLiteral("Click here to cancel the backup process");
    t.helpContext = 38;
    return t;
}

} // namespace

frmBackup::frmBackup(QWidget* parent) : BackupFolderWindow(backupTexts(), parent)
{
    setObjectName(QStringLiteral("frmBackup"));
    // The base constructor has already made SSFrame1, which owns the box. It starts unticked, so
    // an older archive is asked about unless the user ticks it.
    chkReplaceBackup2 = new QCheckBox(QStringLiteral(" Replace previous backup in this location (if any)"), SSFrame1);
    chkReplaceBackup2->setObjectName(QStringLiteral("chkReplaceBackup2"));
    extraArea()->addWidget(chkReplaceBackup2);
}

void frmBackup::cmdOK_Click()
{
    // the data file is let go of and compacted and copied: input waits for the end, told by its box
    const platform::LongWorkHold work;
    letGoOfDataFile();
    const bool completed = backUp();
    // On a cancel or a failure the window is not accepted here, but the restart below still
    // follows because the data file was let go of.
    if (completed)
        reportComplete();
    restartOnceReturned();
}

bool frmBackup::backUp()
{
    if (!confirmBegin()) {
        setStatus(Cancelled);
        return false;
    }
    platform::letWorkEventsRun();
    // Folder and path are read once, after the question and the waiting events, so the path
    // checked for an older archive is the one written.
    const QString folder = chosenFolder();
    const QString archivePath = backupArchivePath(folder);
    WaitCursor wait;
    // Asked before compacting, so a No costs no long wait.
    if (!replacingAllowed(archivePath))
        return false;
    setStatus(QStringLiteral("Compacting data...  Please wait..."));
    core::CompactAndRepairDatabase();
    return writeArchive(folder, archivePath);
}

bool frmBackup::confirmBegin()
{
    return Modal::messageBox(
               QStringLiteral("The backup will be placed in the folder or drive that you specified.  If you are using "
                              "a floppy diskette, zip disk, or other removable disk, please insert it into the drive "
                              "now and click <OK> to continue.  Or, you can click <Cancel> if you want to cancel the "
                              "backup now."),
               Buttons::OkCancel, Icon::Question, QStringLiteral("Begin Backup"))
        == Answer::Ok;
}

bool frmBackup::replacingAllowed(const QString& archivePath)
{
    // isFile is false for a missing path and for a folder of that name; neither brings up the
    // question.
    if (chkReplaceBackup2->isChecked() || !QFileInfo(archivePath).isFile())
        return true;
    if (Modal::messageBox(QStringLiteral("A previous backup exists in the location that you have chosen.  Would you "
                                         "like to overwrite it?"),
                          Buttons::YesNo, Icon::Question, QStringLiteral("Previous Backup Exists"))
        != Answer::Yes) {
        setStatus(Cancelled);
        return false;
    }
    return true;
}

bool frmBackup::writeArchive(const QString& folder, const QString& archivePath)
{
    setStatus(QStringLiteral("Backing up data...  Please wait..."));
    // Looked up before writing, since the failure text must speak of what was there beforehand.
    const bool hadPrevious = QFileInfo(archivePath).isFile();
    const platform::ZipResult written = writeBackupArchive(archivePath);
    if (written.ok()) {
        // Stored on success alone; the sweep for leftovers reads the same key to find the folder
        // besides the default one.
        core::SaveSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                QString::fromLatin1(platform::keys::LastBackupDir), folder);
        return true;
    }
    // The log takes the raw message, while the box shows the code and the reason worded by
    // backupFailureReason.
    core::LogError(QStringLiteral("frmBackup"), QStringLiteral("cmdOK_Click"), written.message);
    QString text = QStringLiteral("The backup could not be completed due to an error.  Error Number: ")
        + QString::number(written.code) + QStringLiteral("\n\n") + backupFailureReason(written);
    if (hadPrevious)
        text += QStringLiteral("\n\nThe previous backup in this location was kept as it was.");
    Modal::messageBox(text, Buttons::Ok, Icon::Critical, QStringLiteral("Error During Backup"));
    return false;
}

void frmBackup::reportComplete()
{
    setStatus(QStringLiteral("Backup complete."));
    Modal::messageBox(QStringLiteral("Backup Complete!  If you backed up to a floppy disk, zip disk, or other removable "
                                     "media, please keep it in a safe place in case you need it later."),
                      Buttons::Ok, Icon::None, QStringLiteral("Backup Complete"));
    accept();
}

} // namespace exchange
