#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace core {

// The progress window of long operations: a caption, one line of text and a bar filled to a
// percentage. Never modal; driven by ShowMeter, UpdateMeter and CloseMeter (Meter.h), and it
// cannot be closed by the user while the operation runs.
class frmMeter : public QDialog {
    Q_OBJECT
public:
    explicit frmMeter(QWidget* parent = nullptr);

    // The bar's filling in percent, as set (not rounded); the bar shows it to a tenth.
    double floodPercent() const { return m_floodPercent; }
    void setFloodPercent(double percent);
    // Keeps the percent without touching the bar, between two paints of a long run.
    void noteFloodPercent(double percent) { m_floodPercent = percent; }

    QLabel* lblText;
    QFrame* SSPanel1;
    QProgressBar* pnlMeter;
    QLineEdit* txtMaxValue; // the current maximum, as text; lies outside the visible area

public Q_SLOTS:
    void reject() override; // Escape does not end the operation's window

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    double m_floodPercent = 0.0;
};

} // namespace core
