#pragma once

#include "exchange/BackupFolderWindow.h"

namespace exchange {

// "Trimlog Vexa Restore": replaces the data file by the one in tlgbak.zip of the chosen folder,
// after a safety copy tlgcopy.dat. Restore Now lets go of the data file (the main window goes)
// and starts the program again afterwards, whatever the outcome; the data file is replaced only
// by a complete, checked file.
class frmRestore : public BackupFolderWindow {
    Q_OBJECT
public:
    // The window has no parent: the main window it stands over goes away during Restore Now.
    explicit frmRestore(QWidget* parent = nullptr);

    QLabel* SSPanel5;

public Q_SLOTS:
    void cmdOK_Click() override;

private:
    // The steps between letting go of the data file and starting again; false when cancelled
    // or failed.
    bool restore();
    bool confirmRestore();
    bool restoreFrom(const QString& archivePath);
    void reportMissingArchive();
    void reportComplete();
};

} // namespace exchange
