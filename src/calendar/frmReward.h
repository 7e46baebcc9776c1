#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace platform {
class Database;
}

namespace calendar {

struct RewardState;

// What the reward window shows and plays.
struct RewardWindowInput {
    QString RewardMessage;
    QString RewardText;
    QString RewardSound;
    int UomID = 1;
    QString PersonName;
    QString LbsLeft; // the goal summary panel's weight left, as it shows it
};

// The reward window's input from the reward settings, the profile's name and the goal summary
// panel's weight left (empty when no panel is shown).
RewardWindowInput rewardWindowInput(platform::Database& db, const QString& personId, int uomID,
                                    const RewardState& state);

// The same from the program's state: rewardState(), the option set's UomID, the current profile.
RewardWindowInput rewardWindowInput();

// The line under the reward: the weight still to go, or "Goal Achieved!" once none is left.
// Empty when the panel's weight left is no number.
QString lbsLeftCaption(const QString& lbsLeft, int uomID);

// The modal reward window. Whoever opens it sets its title. Loading it fills its texts and starts
// the reward sound, which goes on playing after the window has closed.
class frmReward : public QDialog {
    Q_OBJECT
public:
    // Loads from the program's state (rewardWindowInput()).
    explicit frmReward(QWidget* parent = nullptr);
    explicit frmReward(const RewardWindowInput& input, QWidget* parent = nullptr);

    // The file the window started playing (after a vanished shipped path was replaced).
    const QString& soundStarted() const { return soundStarted_; }

    QLabel* picReward = nullptr;
    QLabel* lblPersonName = nullptr;
    QLabel* lblRewardMessage = nullptr;
    QLabel* lblRewardLost = nullptr;
    QLabel* lblLbsLeft = nullptr;
    QPushButton* cmdOK = nullptr;

public Q_SLOTS:
    void cmdOK_Click();

private:
    void createControls();
    void Form_Load(const RewardWindowInput& input);

    QString soundStarted_;
};

} // namespace calendar
