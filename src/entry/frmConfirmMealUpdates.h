#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace entry {

// "Adjust Nutrients?": asks whether a meal's nutrients follow its new servings, and lets the
// standing option (ConfirmMealsUpdates: 0 never, 1 always, 2 ask) be changed, saved at once when
// the window closes. Yes and No set MealUpdatesAnswer; closing it otherwise keeps the caller's
// preset answer.
class frmConfirmMealUpdates : public QDialog {
    Q_OBJECT
public:
    explicit frmConfirmMealUpdates(QWidget* parent = nullptr);

    QLabel* pnlHeaderPic = nullptr;
    QLabel* lblHeader = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdNo = nullptr;
    QRadioButton* optConfirmMealUpdates1 = nullptr;
    QRadioButton* optConfirmMealUpdates0 = nullptr;
    QRadioButton* optConfirmMealUpdates2 = nullptr;

public Q_SLOTS:
    void cmdOK_Click();
    void cmdNo_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    int chosenOption() const;
};

// What the journal engine does after a meal's servings changed: the option decides (0 no, 1 yes)
// or the prompt asks (2). True means adjust the nutrients.
bool MealUpdatesWanted();

} // namespace entry
