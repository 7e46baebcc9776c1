#pragma once

#include <QDialog>

class QCheckBox;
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
    // Whether the program opens this window at its start (its ShowTutorial setting).
    QCheckBox* chkShowTutorial = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdClose = nullptr;

    // The lesson chosen, 1 to 5; 0 when none.
    int chosenLesson() const;

public Q_SLOTS:
    // Starts the chosen lesson and closes; a lesson that will not start is reported and the
    // selector stays.
    void cmdStart_Click();
    void cmdClose_Click();
    // Stores the setting, when the program has a settings file to store it in.
    void chkShowTutorial_Click(bool checked);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void fillLessons();
    void loadShowTutorial();

    bool m_centred = false;
};

} // namespace lessons
