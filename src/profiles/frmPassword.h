#pragma once

#include "profiles/ProfileRows.h"

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace profiles {

// "Enter Password": asks for the password of a protected profile, either of one named profile or,
// at start-up, of a profile chosen from the list of real profiles. The window is accepted only by
// a matching password; Cancel, Escape and the close box reject it. Stored hashes stay in the window's memory and are
// never put into a control.
class frmPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmPassword(QWidget* parent = nullptr);

    // List mode: the real profiles by name, the given one chosen. False when the profiles could
    // not be read or the given one is not among them.
    bool showProfileList(double personId);
    // Named mode: the one profile, its name shown.
    void showNamedProfile(double personId, const QString& personName, const QString& storedPassword);

    // The profile whose password was accepted (the chosen one in list mode), as id text.
    QString acceptedPersonID() const { return m_acceptedPersonID; }

    QLabel* SSPanel1;
    QLabel* SSPanel2;
    QLabel* pnlPersonName;
    QFrame* pnlPassword1;
    QComboBox* cboPassword;
    QFrame* pnlPassword2;
    QLabel* lblOldPassword1;
    QLineEdit* txtEnteredPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public Q_SLOTS:
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void setListShown(bool shown);
    // The hash the entry must match, and the profile it opens.
    QString expectedPassword() const;
    QString chosenPersonID() const;
    void acceptProfile(const QString& personId);
    void refuseEntry();

    bool m_listMode = false;
    bool m_profilesRead = false;
    QList<ProfileRow> m_profiles;   // datPeople: every real profile, by name
    double m_namedPersonID = 0;
    QString m_namedPassword;        // the named profile's stored hash
    QString m_acceptedPersonID;
};

} // namespace profiles
