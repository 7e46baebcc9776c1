#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace lessons {

// The tutorial selector: lists the five lessons and starts the chosen one, then closes (the
// lesson starts the selector again when it is left).
class frmLessonPick : public QDialog {
    Q_OBJECT
public:
    explicit frmLessonPick(QWidget* parent = nullptr);

    QLabel* picLogo = nullptr;
    QLabel* lblHeading = nullptr;
    QLabel* lblPrompt = nullptr;
    QListWidget* lstLessons = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdClose = nullptr;

    // The lesson chosen, 1 to 5; 0 when none.
    int chosenLesson() const;

public Q_SLOTS:
    // Starts the chosen lesson and closes; a lesson that will not start is reported and the
    // selector stays.
    void cmdStart_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void fillLessons();

    bool m_centred = false;
};

} // namespace lessons
