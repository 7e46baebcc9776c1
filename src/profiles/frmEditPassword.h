#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace profiles {

// "Edit Password": sets, changes or removes the current profile's password. The old password is
// checked against the stored hash; the new one is stored only as a salted hash. Modal; it closes
// itself after a successful save.
class frmEditPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmEditPassword(QWidget* parent = nullptr);

    QLabel* pnlHeaderPic = nullptr;
    QList<QLabel*> lblHeader; // elements 0 to 4
    QLabel* SSPanel2 = nullptr;
    QLabel* pnlPersonName = nullptr;
    QLabel* lblOldPassword1 = nullptr;
    QLineEdit* txtOldPassword = nullptr;
    QLabel* lblOldPassword2 = nullptr;
    QLabel* lblNewPassword = nullptr;
    QLineEdit* txtNewPassword = nullptr;
    QLabel* lblNewPasswordConfirm = nullptr;
    QLineEdit* txtNewPasswordConfirm = nullptr;
    QLabel* lblWarning = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdCancel = nullptr;

public Q_SLOTS:
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    bool oldPasswordMatches() const;
    void refuse(const QString& text, const QString& title, QLineEdit* first, QLineEdit* second = nullptr);

    bool m_activated = false;
};

} // namespace profiles
