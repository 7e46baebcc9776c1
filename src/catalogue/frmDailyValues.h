#pragma once

#include "catalogue/DailyValues.h"
#include "catalogue/TargetSets.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QLineEdit;
class QPushButton;

namespace catalogue {

// "Convert from Percent of Daily Value": over the add dialog's food form, the user types a food
// label's percentages of the daily value; OK writes the amounts, by the reference set, into the
// form's boxes of the same food-label place. Nothing is stored in the data file.
class frmDailyValues : public QDialog {
    Q_OBJECT
public:
    // The form whose boxes "txtAddRec0(k)" receive the amounts; it owns the window.
    explicit frmDailyValues(QWidget* foodForm);

    // Percent box k (food-label place); only the places of DailyValueBoxes exist.
    std::array<QLineEdit*, 36> txtAddRec0{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    QLineEdit* formBox(int box) const;

    QPointer<QWidget> foodForm_;
};

// Shows the converter modally over the food form and returns once it has closed.
void ShowDailyValues(QWidget* foodForm);

} // namespace catalogue
