#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tools {

// The notice shown before the tools are first used: their results are estimates, not advice.
// Its box, ticked whenever it opens, decides whether the tools' first activation shows it again.
class frmMedicalDisclaimer : public QDialog {
    Q_OBJECT
public:
    explicit frmMedicalDisclaimer(QWidget* owner = nullptr);

    QLabel* lblHeader;
    QCheckBox* chkMedicalDisclaimer;
    QPushButton* cmdOK;

    // Closing by OK or by the window's close box stores the box's state.
    void done(int result) override;
};

} // namespace tools
