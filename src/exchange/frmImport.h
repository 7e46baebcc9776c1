#pragma once

#include "exchange/ConvertData.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace exchange {

// "Import Data": the user says what kind of installation the data come from and in which
// folder, confirms that the data will be replaced, and the import runs (the program starts
// again on the new data while this window stays open), then says how it went.
class frmImport : public QDialog {
    Q_OBJECT
public:
    // The window has no parent: the main window it stands over goes away during the import.
    explicit frmImport(QWidget* parent = nullptr);

    QGroupBox* SSFrame5;
    QRadioButton* optImportTrialVexa;
    QRadioButton* optImportSarvo;
    QRadioButton* optImportPreviousVexa;
    QRadioButton* optImportTrialSarvo;
    QGroupBox* SSFrame1;
    QLabel* SSPanel42;
    QLabel* SSPanel4;
    QLineEdit* txtImportFolder;
    QPushButton* cmdBrowse;
    QLabel* SSPanel2;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

public Q_SLOTS:
    void cmdOK_Click();
    void cmdBrowse_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void txtImportFolder_LostFocus();
    int chosenMode() const;
    bool confirmImport();
    bool refuseInstallFolder(int mode);
    bool refuseSource(const QString& folder);
    void runImport(int mode, const QString& folder);
    void reportOutcome(ImportOutcome outcome, const QString& folder, int unplaced, const QString& untold);
    static QString logPointer(const QString& untold, const QString& pointer);

    QString m_installFolder;
};

} // namespace exchange
