#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace profiles {

// "Profile Logon": the multi-profile edition's log-on in login mode, over the main window (its
// parent). A known log-on id with its password makes that profile current and sets the
// administrator's or the ordinary commands; Cancel (also Escape and the close box) ends the
// program by closing the main window.
class frmCrewPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmCrewPassword(QWidget* mainWindow);

    QLabel* lblInstructions;
    QLabel* lblUserID;
    QLineEdit* txtUserID;
    QLabel* lblPassword;
    QLineEdit* txtEnteredPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public Q_SLOTS:
    void cmdOK_Click();
    void cmdCancel_Click();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void refuseUserID();
    void refusePassword();
    void logOn(const QString& personId);

    QWidget* m_mainWindow;
    bool m_loggedOn = false;
};

} // namespace profiles
