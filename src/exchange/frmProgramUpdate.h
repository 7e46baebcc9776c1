#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace exchange {

// "Check for Program Updates": asks the user to connect; Next closes the window and starts the
// check, Cancel only closes it.
class frmProgramUpdate : public QDialog {
    Q_OBJECT
public:
    explicit frmProgramUpdate(QWidget* parent = nullptr);

    QLabel* Label2;
    QLabel* Label4;
    QLabel* Image1;
    QLabel* Image2;
    QPushButton* cmdBack;
    QPushButton* cmdNext;
    QPushButton* cmdCancel;

public Q_SLOTS:
    void cmdNext_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();

    bool m_placed = false;
};

} // namespace exchange
