#include "tools/frmMedicalDisclaimer.h"

#include "core/NamedControl.h"
#include "core/Options.h"
#include "core/Registry.h"
#include "core/UserSave.h"
#include "core/WindowHelpers.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "units/Twips.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tools {
namespace {

QString noticeText()
{
    return QStringLiteral(
        "The results calculated in these tools are based on well-known formulas for your BMI, BMR, and Body Fat "
        "percentage.  Any additional information that we may offer is designed to help you make informed decisions "
        "about your health and is not a substitute for medical attention.  Since everyone's body is unique, your "
        "doctor can help you figure out the ideal weight, caloric needs, and body fat for you.");
}

using core::named;

} // namespace

frmMedicalDisclaimer::frmMedicalDisclaimer(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblHeader(named(new QLabel(noticeText(), this), "lblHeader")),
      chkMedicalDisclaimer(named(new QCheckBox(QStringLiteral(" Do not display this message again."), this),
                                 "chkMedicalDisclaimer")),
      cmdOK(named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK"))
{
    setObjectName(QStringLiteral("frmMedicalDisclaimer"));
    setWindowTitle(QStringLiteral("Please Remember..."));

    lblHeader->setWordWrap(true);
    lblHeader->setFrameShape(QFrame::Panel);
    lblHeader->setFrameShadow(QFrame::Sunken);
    lblHeader->setMargin(units::twipsToPx(120));
    lblHeader->setAutoFillBackground(true);
    lblHeader->setBackgroundRole(QPalette::Base);

    auto* icon = new QLabel(this);
    const int iconSize = units::twipsToPx(480);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* message = new QHBoxLayout;
    message->addWidget(icon);
    message->addWidget(lblHeader, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkMedicalDisclaimer);
    bottom->addStretch();
    bottom->addWidget(cmdOK);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addLayout(bottom);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    lblHeader->setFixedWidth(units::twipsToPx(5400));
    setFixedSize(sizeHint());
    chkMedicalDisclaimer->setChecked(true);
    core::CenterForm(this);
}

// The choice is stored as the notice closes; a refusal of the settings file is told, and the
// option stays as the file holds it.
void frmMedicalDisclaimer::done(int result)
{
    const bool hide = chkMedicalDisclaimer->isChecked();
    core::UserSave save({QStringLiteral("frmMedicalDisclaimer"), QStringLiteral("Form_Unload")});
    core::options().MedicalDisclaimer = hide;
    save.storeSettings([hide] {
        core::SaveSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                QString::fromLatin1(platform::keys::MedicalDisclaimer), platform::Settings::fromBool(hide));
    });
    QDialog::done(result);
}

} // namespace tools
