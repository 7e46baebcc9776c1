#pragma once

#include "catalogue/TargetSets.h"

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class DataCombo;
class DataSource;
struct DbError;
} // namespace platform

namespace catalogue {

// "Daily Nutritional Targets": the current profile chooses the target set it follows, creates a
// set, deletes a set of its own and edits the 34 values of the chosen set. The values shown are
// stored into their own set when another set is chosen, a set is created, and however the window
// closes; a value the set cannot hold is refused when its box is left, and a store that fails is
// told and keeps the window and its values. The profile's choice is stored as the window closes,
// and the journal's targets are read again.
class frmNutTargets : public QDialog {
    Q_OBJECT
public:
    explicit frmNutTargets(QWidget* parent = nullptr);

    platform::DataSource* datNutritionTargets = nullptr;
    platform::DataSource* datNutritionTargetsList = nullptr;
    QLabel* pnlNutTargetID = nullptr;
    platform::DataCombo* cboNutTargetID = nullptr;
    QPushButton* cmdNewTarget = nullptr;
    QPushButton* cmdDeleteTarget = nullptr;
    // Index i is the box's place in food-label order (1 to 34); 0 is unused.
    std::array<QLineEdit*, TargetBoxes + 1> txtTarget{};
    std::array<QLabel*, TargetBoxes + 1> lblTarget{};
    // The panels of the custom rows 28 to 32 (others unused).
    std::array<QFrame*, TargetBoxes + 1> pnlAddRec7{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdHelp = nullptr;

    // The selection step, also run by New, Delete and the first activation.
    void cboNutTargetID_Click();
    void cmdNewTarget_Click();
    void cmdDeleteTarget_Click();
    void cmdOK_Click();
    void cmdHelp_Click();

    // The set whose values the boxes hold; 0 when none is shown.
    int shownTargetID() const { return shown_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The name this window's error-log lines carry.
    static inline const QString ModuleName = QStringLiteral("frmNutTargets");
    static constexpr int HelpTopic = 23;

    void buildControls();
    QWidget* buildBoxes();
    void bindSources();
    void captionCustomRows();
    void Form_Activate();
    // False when nothing was stored: a box was refused or the write failed, and the user was told.
    bool SaveTargetValues();
    // The first box whose text the shown set cannot hold; 0 for none (or no set shown).
    int shownSetRefusal();
    bool writeShownValues(platform::DbError* error);
    bool storeAsOneUnit();
    int boxIndex(const QObject* watched) const;
    // For a close without what could not be stored: the stored set and values show again.
    void dropUnsaved();
    int firstRefusedBox() const;
    // Tells why box i's text cannot be stored and puts the focus back into it; false when it can.
    bool refuseBox(int box);
    void LoadTargetValues();
    bool findSet(int targetId);
    void showSetControls();
    void refreshList();
    // The chooser on a set; 0 leaves it empty.
    void chooseSet(int targetId);

    bool Activated = false;
    int shown_ = 0;
};

} // namespace catalogue
