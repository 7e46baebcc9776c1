#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace exchange {

// What the backup and the restore windows share: the folder box with its Browse button, the
// status line and the three buttons. The folder starts as the last backup's folder, or the
// data folder's "Backup".
class BackupFolderWindow : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString caption;
        QString intro;        // SSPanel1
        QString folderLabel;  // SSPanel3
        QString browseTitle;  // the folder picker's instruction
        QString status;       // pnlStatus at first
        QString okText;
        QString okTip;
        QString cancelTip;
        int helpContext = 0;
    };

    QGroupBox* SSFrame1;
    QGroupBox* SSFrame2;
    QLabel* SSPanel1;
    QLabel* SSPanel3;
    QLineEdit* txtDirectory;
    QPushButton* cmdBrowse;
    QLabel* pnlStatus;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

    // The folder the archive is in: the box's text without a trailing separator.
    QString chosenFolder() const;

public Q_SLOTS:
    void cmdBrowse_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    virtual void cmdOK_Click() = 0;

protected:
    BackupFolderWindow(const Texts& texts, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Where a window puts its own controls, below the folder box.
    QVBoxLayout* extraArea() const { return m_extra; }
    void setStatus(const QString& text);

private:
    void buildControls();
    void loadFolder();
    void txtDirectory_LostFocus();

    Texts m_texts;
    QVBoxLayout* m_extra = nullptr;
};

} // namespace exchange
