#pragma once

#include "exchange/BackupFolderWindow.h"

class QCheckBox;

namespace exchange {

// "Trimlog Vexa Backup": compacts the data file and puts it into tlgbak.zip in the chosen folder.
// Backup Now lets go of the data file (the main window is frozen) and the program starts again
// afterwards, whatever the outcome; a completed backup closes the window and remembers the folder.
class frmBackup : public BackupFolderWindow {
    Q_OBJECT
public:
    // The window has no parent: the main window it stands over goes away during Backup Now.
    explicit frmBackup(QWidget* parent = nullptr);

    QCheckBox* chkReplaceBackup2;

public Q_SLOTS:
    void cmdOK_Click() override;

private:
    // The steps between letting go of the data file and starting again; false when cancelled
    // or failed.
    bool backUp();
    bool confirmBegin();
    // An archive already in the folder: false when the user keeps it. It is replaced only once
    // the new one is complete.
    bool replacingAllowed(const QString& archivePath);
    bool writeArchive(const QString& folder, const QString& archivePath);
    void reportComplete();
};

} // namespace exchange
