#include "calendar/frmReward.h"

#include "calendar/ProfileParam.h"
#include "calendar/RewardState.h"
#include "calendar/frmMain1.h"
#include "core/DataAccess.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/WindowHelpers.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/Sound.h"
#include "units/NumberText.h"
#include "units/Twips.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace calendar {
namespace {

QLabel* panel(QWidget* parent, const char* name, const QRect& twips)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(units::twipsToPx(twips.x(), twips.y(), twips.width(), twips.height()));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

RewardWindowInput rewardWindowInput(platform::Database& db, const QString& personId, int uomID,
                                    const RewardState& state)
{
    RewardWindowInput input;
    input.RewardMessage = state.RewardMessage;
    input.RewardText = state.RewardText;
    input.RewardSound = state.RewardSound;
    input.UomID = uomID;
    input.PersonName = core::LookupValueBoundIn(QStringLiteral("PersonName"), QStringLiteral("people"),
                                                QStringLiteral("PersonID = ?"), {profileParam(personId)}, {}, db);
    if (frmMain1* summary = frmMain1::current())
        input.LbsLeft = summary->txtLbsLeft->text();
    return input;
}

RewardWindowInput rewardWindowInput()
{
    return rewardWindowInput(core::MainDB(), core::mainState().CurrentPersonID, core::options().UomID, rewardState());
}

QString lbsLeftCaption(const QString& lbsLeft, int uomID)
{
    const auto left = units::parseNumber(lbsLeft);
    if (!left)
        return {};
    if (*left <= 0)
        return QStringLiteral("Goal Achieved!");
    return lbsLeft + (uomID == 1 ? QStringLiteral(" pounds to go!") : QStringLiteral(" kg to go!"));
}

frmReward::frmReward(QWidget* parent) : frmReward(rewardWindowInput(), parent) {}

frmReward::frmReward(const RewardWindowInput& input, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReward"));
    createControls();
    Form_Load(input);
}

void frmReward::createControls()
{
    setFixedSize(units::twipsToPx(6300, 3840));
    picReward = new QLabel(this);
    picReward->setObjectName(QStringLiteral("picReward"));
    picReward->setGeometry(units::twipsToPx(120, 120, 1800, 1800));
    picReward->setAlignment(Qt::AlignCenter);
    picReward->setPixmap(QPixmap(platform::Paths::shippedFile(QStringLiteral("reward.gif"))));

    lblPersonName = panel(this, "lblPersonName", {2040, 120, 4140, 495});
    QFont bold = lblPersonName->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    lblPersonName->setFont(bold);
    lblRewardMessage = panel(this, "lblRewardMessage", {2040, 735, 4140, 1185});
    lblRewardLost = panel(this, "lblRewardLost", {120, 2040, 6060, 495});
    lblLbsLeft = new QLabel(this);
    lblLbsLeft->setObjectName(QStringLiteral("lblLbsLeft"));
    lblLbsLeft->setGeometry(units::twipsToPx(120, 2655, 6060, 375));
    lblLbsLeft->setAlignment(Qt::AlignCenter);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(units::twipsToPx(2550, 3150, 1200, 495));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmReward::cmdOK_Click);
}

void frmReward::Form_Load(const RewardWindowInput& input)
{
    core::CenterForm(this);
    lblRewardMessage->setText(input.RewardMessage);
    lblRewardLost->setText(input.RewardText);
    lblLbsLeft->setText(lbsLeftCaption(input.LbsLeft, input.UomID));
    lblPersonName->setText(input.PersonName);
    // The window paints before its sound starts.
    QCoreApplication::processEvents();
    soundStarted_ = platform::Paths::resolveShipped(input.RewardSound);
    platform::Sound::play(soundStarted_);
}

void frmReward::cmdOK_Click() { accept(); }

} // namespace calendar
