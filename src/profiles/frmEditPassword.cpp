#include "profiles/frmEditPassword.h"

#include "calendar/frmMain1.h"
#include "core/DesktopHelpers.h"
#include "core/InputRulesFilter.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/NamedControl.h"
#include "core/SaveError.h"
#include "core/UserSave.h"
#include "core/WindowHelpers.h"
#include "platform/Modal.h"
#include "profiles/PasswordEchoStyle.h"
#include "profiles/PasswordEntry.h"
#include "profiles/PasswordHash.h"
#include "profiles/ProfileRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace profiles {
namespace {

using core::named;

QLineEdit* passwordBox(const QString& name, QWidget* parent)
{
    auto* box = named(new QLineEdit(parent), name);
    PasswordEchoStyle::applyTo(box);
    core::installInputRules(box, core::TextBoxRules);
    return box;
}

} // namespace

frmEditPassword::frmEditPassword(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditPassword"));
    setWindowTitle(tr("Edit Password"));
    createControls();
    if (calendar::frmMain1* panel = calendar::frmMain1::current())
        pnlPersonName->setText(panel->txtPersonName->text());
    else
        pnlPersonName->setText(profileName(core::mainState().CurrentPersonID.toDouble()));
    txtOldPassword->clear();
    txtNewPassword->clear();
    txtNewPasswordConfirm->clear();
}

void frmEditPassword::createControls()
{
    pnlHeaderPic = named(new QLabel(this), QStringLiteral("pnlHeaderPic"));
    pnlHeaderPic->setPixmap(QIcon::fromTheme(QStringLiteral("dialog-password")).pixmap(40, 40));
    static const char* const header[] = {"currently loaded profile only.", "To remove a password,",
                                         "leave the \"New Password\" and \"Confirm New Password\" fields blank.", "",
                                         "Here, you can assign or remove a password for the"};
    for (int i = 0; i < 5; ++i) {
        auto* label = named(new QLabel(tr(header[i]), this), QStringLiteral("lblHeader%1").arg(i));
        label->setTextFormat(Qt::PlainText);
        lblHeader << label;
    }
    lblHeader[3]->hide();
    SSPanel2 = named(new QLabel(tr("Current Profile:"), this), QStringLiteral("SSPanel2"));
    pnlPersonName = named(new QLabel(tr("Person:"), this), QStringLiteral("pnlPersonName"));
    pnlPersonName->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlPersonName->setTextFormat(Qt::PlainText);
    lblOldPassword1 = named(new QLabel(tr("Old Password:"), this), QStringLiteral("lblOldPassword1"));
    txtOldPassword = passwordBox(QStringLiteral("txtOldPassword"), this);
    lblOldPassword2 = named(new QLabel(tr("(leave blank if there isn't one)"), this), QStringLiteral("lblOldPassword2"));
    lblNewPassword = named(new QLabel(tr("New Password:"), this), QStringLiteral("lblNewPassword"));
    txtNewPassword = passwordBox(QStringLiteral("txtNewPassword"), this);
    lblNewPasswordConfirm = named(new QLabel(tr("Confirm New Password:"), this),
                                  QStringLiteral("lblNewPasswordConfirm"));
    txtNewPasswordConfirm = passwordBox(QStringLiteral("txtNewPasswordConfirm"), this);
    lblWarning = named(new QLabel(tr("Please keep a record of your password in a secure place.  You will be unable to "
                                     "view or edit your information without the password."),
                                  this),
                       QStringLiteral("lblWarning"));
    lblWarning->setWordWrap(true);
    cmdSave = named(new QPushButton(tr("&Save"), this), QStringLiteral("cmdSave"));
    cmdSave->setToolTip(tr("Click here to close and save your settings"));
    cmdHelp = named(new QPushButton(tr("&Help"), this), QStringLiteral("cmdHelp"));
    cmdHelp->setToolTip(tr("Click here for help with passwords"));
    cmdCancel = named(new QPushButton(tr("&Cancel"), this), QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(tr("Click here to cancel any changes"));
    for (QPushButton* b : {cmdSave, cmdHelp, cmdCancel})
        b->setAutoDefault(false);

    auto* headerText = new QVBoxLayout;
    headerText->addWidget(lblHeader[4]);
    headerText->addWidget(lblHeader[0]);
    headerText->addWidget(lblHeader[1]);
    headerText->addWidget(lblHeader[2]);
    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(pnlHeaderPic, 0, Qt::AlignTop);
    headerRow->addLayout(headerText, 1);

    auto* fields = new QGridLayout;
    fields->addWidget(SSPanel2, 0, 0);
    fields->addWidget(pnlPersonName, 0, 1, 1, 2);
    fields->addWidget(lblOldPassword1, 1, 0);
    fields->addWidget(txtOldPassword, 1, 1);
    fields->addWidget(lblOldPassword2, 1, 2);
    fields->addWidget(lblNewPassword, 2, 0);
    fields->addWidget(txtNewPassword, 2, 1);
    fields->addWidget(lblNewPasswordConfirm, 3, 0);
    fields->addWidget(txtNewPasswordConfirm, 3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headerRow);
    layout->addLayout(fields);
    layout->addWidget(lblWarning);
    layout->addLayout(buttons);

    connect(cmdSave, &QPushButton::clicked, this, &frmEditPassword::cmdSave_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmEditPassword::cmdHelp_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEditPassword::cmdCancel_Click);
}

void frmEditPassword::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    adjustSize();
    core::CenterForm(this);
    if (!m_activated) {
        m_activated = true;
        txtOldPassword->setFocus();
    }
}

bool frmEditPassword::oldPasswordMatches() const
{
    const auto stored = storedPassword(core::mainState().CurrentPersonID.toDouble());
    return stored && passwordMatches(txtOldPassword->text(), *stored);
}

void frmEditPassword::refuse(const QString& text, const QString& title, QLineEdit* first, QLineEdit* second)
{
    platform::Modal::messageBox(text, platform::Buttons::Ok, platform::Icon::Critical, title);
    first->clear();
    if (second)
        second->clear();
    first->setFocus();
}

void frmEditPassword::cmdSave_Click()
{
    if (!oldPasswordMatches()) {
        refuse(tr("The Old Password that you typed is incorrect.  Please type your Old password again or hit <Cancel> "
                  "to close this window."),
               tr("Incorrect Password"), txtOldPassword);
        return;
    }
    const QString newPassword = txtNewPassword->text();
    if (newPassword != txtNewPasswordConfirm->text()) {
        refuse(tr("The New and Confirmed passwords do not match.  Please type your New password again in the fields "
                  "provided."),
               tr("New Passwords Do Not Match"), txtNewPassword, txtNewPasswordConfirm);
        return;
    }
    if (txtOldPassword->text().toLower() == newPassword.toLower()) {
        refuse(tr("The Old and New passwords are the same.  Please type your New password again in the fields "
                  "provided."),
               tr("Passwords Cannot Match"), txtNewPassword, txtNewPasswordConfirm);
        return;
    }
    const QString stored = newPassword.isEmpty() ? QString() : hashPassword(newPassword);
    core::UserSave save({QStringLiteral("frmEditPassword"), QStringLiteral("cmdOK_Click"), tr("Error Changing Password"),
                         tr("An error occurred while changing your password.  ")});
    if (!core::MainDB().execute(QStringLiteral("UPDATE people SET Password = ? WHERE PersonID = ?;"),
                                {stored, core::mainState().CurrentPersonID})) {
        save.refuse(core::MainDB().lastError());
        return;
    }
    if (newPassword.isEmpty())
        platform::Modal::messageBox(tr("Your password was removed successfully.  You will no longer be prompted for a "
                                       "password when loading this profile."),
                                    platform::Buttons::Ok, platform::Icon::Information, tr("Password Removed"));
    else
        platform::Modal::messageBox(tr("Your password has been changed.  Please keep a record of this password in a "
                                       "secure place.  You will be unable to view or edit your information without "
                                       "the password."),
                                    platform::Buttons::Ok, platform::Icon::Information, tr("Password Changed"));
    accept();
}

void frmEditPassword::cmdCancel_Click() { reject(); }

void frmEditPassword::cmdHelp_Click() { core::ShowHelp(this, false, 64); }

} // namespace profiles
