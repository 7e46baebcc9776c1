#pragma once

#include "exchange/BackupFolderWindow.h"
#include "platform/ZipArchive.h"

namespace exchange {

// "Trimlog Vexa Restore": replaces the data file by the one in tlgbak.zip of the chosen folder,
// after a safety copy tlgcopy.dat. Restore Now lets go of the data file (the main window is
// frozen) and the program starts again once it has returned, whatever the outcome; the data
// file is replaced only by a complete, checked file, and a refusal says why and that nothing
// changed.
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
    void reportFailure(const platform::ZipResult& restored);
    void reportMissingArchive();
    void reportComplete();
    QString nothingChangedText() const;

    bool m_safetyCopy = false;
};

} // namespace exchange
