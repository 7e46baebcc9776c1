#include "profiles/frmPassword.h"

#include "core/InputRulesFilter.h"
#include "core/NamedControl.h"
#include "core/WindowHelpers.h"
#include "platform/Modal.h"
#include "profiles/PasswordEchoStyle.h"
#include "profiles/PasswordEntry.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace profiles {
namespace {

using core::named;

QLabel* panel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

} // namespace

frmPassword::frmPassword(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(tr("Enter Password"));
    buildControls();
    setListShown(false);

    // The load: every real profile for the list, an empty entry, centred and above other windows.
    if (const auto rows = readRealProfiles()) {
        m_profiles = *rows;
        m_profilesRead = true;
    }
    txtEnteredPassword->clear();
    core::MakeTopMost(this);
}

void frmPassword::buildControls()
{
    SSPanel1 = panel(tr("This profile is protected by a password!  Please enter the password now and click <OK> to "
                        "continue."),
                     "SSPanel1", this);
    SSPanel1->setWordWrap(true);
    SSPanel1->setTextFormat(Qt::PlainText);
    SSPanel2 = named(new QLabel(tr("Profile:"), this), "SSPanel2");
    pnlPersonName = panel(tr("Person:"), "pnlPersonName", this);
    pnlPersonName->setTextFormat(Qt::PlainText);

    pnlPassword1 = named(new QFrame(this), "pnlPassword1");
    pnlPassword1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cboPassword = named(new QComboBox(pnlPassword1), "cboPassword");
    auto* listFrame = new QHBoxLayout(pnlPassword1);
    listFrame->setContentsMargins(2, 2, 2, 2);
    listFrame->addWidget(cboPassword);
    pnlPassword2 = named(new QFrame(this), "pnlPassword2");
    pnlPassword2->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    lblOldPassword1 = named(new QLabel(tr("Password:"), this), "lblOldPassword1");
    txtEnteredPassword = named(new QLineEdit(this), "txtEnteredPassword");
    PasswordEchoStyle::applyTo(txtEnteredPassword);
    // Typing replaces the entry, however the box is entered; Enter stays OK's.
    core::installInputRules(txtEnteredPassword, core::InputRule::SelectAll);

    cmdOK = named(new QPushButton(tr("&OK"), this), "cmdOK");
    cmdOK->setToolTip(tr("Accept the password entered and close the window"));
    cmdOK->setDefault(true);
    cmdCancel = named(new QPushButton(tr("&Cancel"), this), "cmdCancel");
    cmdCancel->setToolTip(tr("Cancel changes and close the window"));
    connect(cmdOK, &QPushButton::clicked, this, &frmPassword::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPassword::cmdCancel_Click);

    auto* grid = new QGridLayout(this);
    grid->addWidget(SSPanel1, 0, 0, 1, 2);
    grid->addWidget(SSPanel2, 1, 0);
    // The name and the list share a place: one of them is shown.
    grid->addWidget(pnlPersonName, 1, 1);
    grid->addWidget(pnlPassword1, 1, 1);
    grid->addWidget(lblOldPassword1, 2, 0);
    grid->addWidget(txtEnteredPassword, 2, 1);
    grid->addWidget(pnlPassword2, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
    SSPanel1->setMinimumWidth(320);
}

void frmPassword::setListShown(bool shown)
{
    m_listMode = shown;
    cboPassword->setVisible(shown);
    pnlPassword1->setVisible(shown);
    pnlPassword2->setVisible(shown);
    pnlPersonName->setVisible(!shown);
}

bool frmPassword::showProfileList(double personId)
{
    if (!m_profilesRead)
        return false;
    int chosen = -1;
    cboPassword->clear();
    for (int i = 0; i < m_profiles.size(); ++i) {
        cboPassword->addItem(m_profiles[i].PersonName, m_profiles[i].PersonID);
        if (chosen < 0 && m_profiles[i].PersonID == personId)
            chosen = i;
    }
    if (chosen < 0)
        return false;
    cboPassword->setCurrentIndex(chosen);
    setListShown(true);
    SSPanel1->setText(tr("Please choose a profile from the list and enter the password (if any).  Click <OK> to "
                         "continue or <Cancel> to load a sample profile instead."));
    return true;
}

void frmPassword::showNamedProfile(double personId, const QString& personName, const QString& storedPassword)
{
    setListShown(false);
    m_namedPersonID = personId;
    m_namedPassword = storedPassword;
    pnlPersonName->setText(personName);
}

QString frmPassword::expectedPassword() const
{
    if (!m_listMode)
        return m_namedPassword;
    const int row = cboPassword->currentIndex();
    return row >= 0 && row < m_profiles.size() ? m_profiles[row].Password : QString();
}

QString frmPassword::chosenPersonID() const
{
    if (!m_listMode)
        return QString::number(m_namedPersonID, 'g', 15);
    const int row = cboPassword->currentIndex();
    return row >= 0 && row < m_profiles.size() ? QString::number(m_profiles[row].PersonID) : QString();
}

void frmPassword::cmdOK_Click()
{
    const QString expected = expectedPassword();
    const QString entered = txtEnteredPassword->text();
    const QString personId = chosenPersonID();
    if (administratorPasswordToBeSet(personId, expected)) {
        if (AskNewAdministratorPassword())
            acceptProfile(personId);
        return;
    }
    if (!passwordMatches(entered, expected) || personId.isEmpty()) {
        refuseEntry();
        return;
    }
    RefreshPasswordHash(personId, entered, expected);
    acceptProfile(personId);
}

void frmPassword::cmdCancel_Click() { reject(); }

void frmPassword::acceptProfile(const QString& personId)
{
    m_acceptedPersonID = personId;
    txtEnteredPassword->clear();
    accept();
}

void frmPassword::refuseEntry()
{
    platform::Modal::messageBox(tr("The password that you entered is invalid.  Please try again."),
                                platform::Buttons::Ok, platform::Icon::Critical, tr("Invalid Password"));
    txtEnteredPassword->clear();
    txtEnteredPassword->setFocus();
}

void frmPassword::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred once its mode has set its size.
    adjustSize();
    core::CenterForm(this);
    txtEnteredPassword->setFocus();
}

} // namespace profiles
