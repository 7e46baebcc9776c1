// The options window's reward page: the current profile's reward rule.
#include "profiles/frmSetup.h"

#include "calendar/RewardState.h"
#include "calendar/frmMain1.h"
#include "calendar/frmReward.h"
#include "core/DataAccess.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/SaveError.h"
#include "core/TextHelpers.h"
#include "platform/FieldText.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "profiles/ProfileRows.h"
#include "profiles/SetupRules.h"
#include "units/NumberText.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <utility>

namespace profiles {
namespace {

// The name the summary panel shows; the profile's own name when no panel is shown.
QString shownPersonName()
{
    if (calendar::frmMain1* panel = calendar::frmMain1::current())
        return panel->txtPersonName->text();
    return profileName(core::mainState().CurrentPersonID.toDouble());
}

// The goal the summary panel shows.
QString shownGoal()
{
    if (calendar::frmMain1* panel = calendar::frmMain1::current())
        return panel->txtGoal->text();
    return {};
}

} // namespace

void frmSetup::loadRewards()
{
    const calendar::RewardState& reward = calendar::rewardState();
    const QString amount = units::formatGeneral(reward.RewardWeight);
    switch (reward.RewardType) {
    case calendar::NoReward:
        optRewardNone->setChecked(true);
        break;
    case calendar::PersonalReward:
        txtRewardWeight->setText(amount);
        optRewardWeight->setChecked(true);
        break;
    case calendar::DailyReward:
        txtRewardDaily->setText(amount);
        optRewardDaily->setChecked(true);
        break;
    case calendar::WeeklyReward:
        txtRewardWeekly->setText(amount);
        optRewardWeekly->setChecked(true);
        break;
    default:
        break;
    }
    // A long message or path is read from its start, not scrolled to its end.
    for (auto [box, text] : {std::pair{txtRewardMessage, reward.RewardMessage}, std::pair{txtRewardSound, reward.RewardSound}}) {
        box->setText(text);
        box->setCursorPosition(0);
    }
    const QString name = shownPersonName();
    pnlRewardSettings->setText(tr("Reward Settings for: ") + name);
    pnlRewardNote->setText(tr("Note: This setting only affects rewards for \"%1\".  To change rewards for someone "
                              "else, load their profile from the Profiles menu and return to this window.")
                               .arg(name));
}

void frmSetup::fillEmptyAmount(QLineEdit* box, const QString& text)
{
    if (box->text().isEmpty())
        box->setText(text);
}

void frmSetup::optRewardDaily_Click() { fillEmptyAmount(txtRewardDaily, dailyRewardDefault(core::options().UomID)); }

void frmSetup::optRewardWeekly_Click() { fillEmptyAmount(txtRewardWeekly, weeklyRewardDefault(core::options().UomID)); }

void frmSetup::optRewardWeight_Click() { fillEmptyAmount(txtRewardWeight, shownGoal()); }

void frmSetup::cmdBrowse_Click()
{
    platform::FileRequest request;
    request.title = tr("Select a Sound File");
    request.folder = platform::Paths::shippedDir();
    request.filter = tr("Sound Files (*.wav *.WAV);;All Files (*)");
    const QString chosen = platform::Modal::openFileName(request);
    if (!chosen.isEmpty())
        txtRewardSound->setText(chosen.trimmed());
}

// The reward window with the page's message and sound; the stored ones are put back after.
void frmSetup::cmdTest_Click()
{
    calendar::RewardState& reward = calendar::rewardState();
    const QString title = rewardTitle(reward.RewardType);
    const QString storedMessage = reward.RewardMessage;
    const QString storedSound = reward.RewardSound;
    reward.RewardSound = txtRewardSound->text();
    reward.RewardMessage = txtRewardMessage->text();
    {
        calendar::frmReward window(this);
        window.setWindowTitle(title);
        platform::Modal::showModal(window, this);
    }
    reward.RewardMessage = storedMessage;
    reward.RewardSound = storedSound;
}

// The chosen option and its amount box; none for "Never" or no option.
std::pair<QRadioButton*, QLineEdit*> frmSetup::chosenAmount() const
{
    for (auto [option, box] : {std::pair{optRewardWeight, txtRewardWeight}, std::pair{optRewardDaily, txtRewardDaily},
                               std::pair{optRewardWeekly, txtRewardWeekly}}) {
        if (option->isChecked())
            return {option, box};
    }
    return {};
}

// The chosen option's amount must be a number: one that is not is refused aloud, the page shown
// with the text and the focus in its box, rather than dropped in silence at OK.
bool frmSetup::refuseRewardAmount()
{
    const auto [option, box] = chosenAmount();
    if (!box || units::parseNumber(box->text()))
        return false;
    if (refusingAmount_)
        return true;
    QString name = option->text();
    name.chop(1); // the caption's colon
    refusingAmount_ = true;
    core::ShowRefusedEntry(platform::FieldText::refusal(box->text(), name));
    refusingAmount_ = false;
    SSTab1->setCurrentIndex(RewardsPage);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return true;
}

// Checked once the focus has moved, so that the click that left the box ends first. Cancel keeps
// nothing of the page, so leaving for it refuses nothing.
void frmSetup::checkLeftAmountBox(QLineEdit* box)
{
    if (isVisible() && box == chosenAmount().second && !box->hasFocus() && QApplication::focusWidget() != cmdCancel)
        refuseRewardAmount();
}

bool frmSetup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window or a menu taking the focus is no leave.
        if (box && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(this, [this, box] { checkLeftAmountBox(box); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

bool frmSetup::saveRewards()
{
    calendar::RewardState& reward = calendar::rewardState();
    QLineEdit* amountBox = chosenAmount().second;
    if (optRewardNone->isChecked())
        reward.RewardType = calendar::NoReward;
    else if (optRewardWeight->isChecked())
        reward.RewardType = calendar::PersonalReward;
    else if (optRewardDaily->isChecked())
        reward.RewardType = calendar::DailyReward;
    else if (optRewardWeekly->isChecked())
        reward.RewardType = calendar::WeeklyReward;
    if (optRewardNone->isChecked())
        reward.RewardWeight = 0;
    else if (amountBox)
        reward.RewardWeight = units::parseNumber(amountBox->text()).value_or(reward.RewardWeight);
    reward.RewardMessage = core::ReplaceText(txtRewardMessage->text(), QStringLiteral("\""), QStringLiteral("''"));
    reward.RewardSound = txtRewardSound->text();

    const QString personId = core::mainState().CurrentPersonID;
    if (core::LookupValueBound(QStringLiteral("RewardType"), QStringLiteral("rewards"),
                               QStringLiteral("rewards.PersonID = ?"), {personId})
            .isEmpty())
        return true;
    // A write the data file refuses is told by OK, and the window stays open with what was chosen.
    return core::MainDB().execute(
        QStringLiteral("UPDATE rewards SET RewardType = ?, RewardWeight = ?, RewardMessage = ?, RewardSound = ? "
                       "WHERE PersonID = ?;"),
        {reward.RewardType, reward.RewardWeight, reward.RewardMessage, reward.RewardSound, personId});
}

} // namespace profiles
