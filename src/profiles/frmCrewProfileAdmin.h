#pragma once

#include <QDialog>

class OpalColorBox;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class DataGrid;
class DataSource;
class DropDown;
} // namespace platform

namespace profiles {

class ProfileGrid;

// "Profile Administrator": the multi-profile edition's profiles (every one but the administrator)
// with their log-on ids and passwords, one colour scheme for every profile, the administrator's
// password and the profile mode of the next start. Everything is written at once; Close undoes
// nothing. Passwords are never shown: the password column offers a mask for a set password and
// takes a new one, and only while "Show Passwords" is ticked.
class frmCrewProfileAdmin : public QDialog {
    Q_OBJECT
public:
    explicit frmCrewProfileAdmin(QWidget* parent = nullptr);
    ~frmCrewProfileAdmin() override;

    platform::DataSource* datPeople;
    platform::DataGrid* grdPeople;
    platform::DropDown* ddnGenders;
    QLineEdit* txtTempDate;
    QPushButton* cmdNewProfile;
    QPushButton* cmdDeleteProfile;
    QPushButton* cmdPassword;
    QCheckBox* chkShowPasswords;
    OpalColorBox* cboBackColor;
    QPushButton* cmdAdminPassword;
    QRadioButton* optAdminMode;
    QRadioButton* optLoginMode;
    QPushButton* cmdClose;

public Q_SLOTS:
    void cboBackColor_Click();
    void chkShowPasswords_Click();
    void cmdNewProfile_Click();
    void cmdDeleteProfile_Click();
    void cmdPassword_Click();
    void cmdAdminPassword_Click();
    void optAdminMode_Click();
    void optLoginMode_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    QWidget* buildAdminOptions();
    void Form_Load();
    void Form_Activate();
    // The option buttons show the mode stored for the next start.
    void showStoredMode();
    void coverPasswords(bool covered);

    ProfileGrid* profileGrid_ = nullptr;
    // Set by the first activation: the colour set by the load is no choice of the user's.
    bool m_activated = false;
};

} // namespace profiles
