#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace profiles {

// How long OK stays held back after the given number of failed log-ons: a second for the first
// three, then twice as long with each one, at most half a minute.
int logOnRetryDelayMs(int failures);

// "Profile Logon": the multi-profile edition's log-on in login mode, over the main window (its
// parent). A known log-on id with its password makes that profile current and sets the
// administrator's or the ordinary commands; a failed attempt says the same for an unknown id and a
// wrong password and holds OK back for a while that grows with the failures; Cancel (also Escape and the close box) ends the
// program by closing the main window.
class frmCrewPassword : public QDialog {
    Q_OBJECT
public:
    // Runs done after ms milliseconds without blocking the window (a single-shot timer; tests
    // put their own in).
    using Wait = std::function<void(int ms, std::function<void()> done)>;

    explicit frmCrewPassword(QWidget* mainWindow);

    void setRetryWait(Wait wait) { m_wait = std::move(wait); }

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

private:
    void buildControls();
    void refuseLogOn();
    void holdRetry();
    void logOn(const QString& personId);

    QWidget* m_mainWindow;
    bool m_loggedOn = false;
    int m_failures = 0;
    Wait m_wait;
};

} // namespace profiles
