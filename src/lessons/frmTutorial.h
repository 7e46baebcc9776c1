#pragma once

#include "lessons/LessonContent.h"
#include "units/Colors.h"

#include <QDialog>
#include <QList>

class QFrame;
class QLabel;
class QPushButton;

namespace lessons {

class TutorialPage;

// The lesson's one window: a title band, one page per step (only the current one shown) and the
// four buttons Print, Back, Next and Exit. Enter clicks Next, Esc clicks Print.
class frmTutorial : public QDialog {
    Q_OBJECT
public:
    explicit frmTutorial(const Lesson& lesson, QWidget* parent = nullptr);

    const Lesson& lesson() const { return m_lesson; }

    QLabel* Label1 = nullptr;
    QLabel* lblPageTitle = nullptr;
    QList<TutorialPage*> FraTutorial;
    // Every section caption and button note of every page.
    QList<QLabel*> pnlCaption;
    QFrame* linSeparator = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The window's own colour (&HBBGGRR), seen in the button band and the gaps.
    void setBackColor(units::OleColor color);

public Q_SLOTS:
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createPages();
    QPushButton* createButton(const char* name, const QString& caption, int left, const QString& tip);
    void Form_Load();

    Lesson m_lesson;
    bool m_loaded = false;
};

} // namespace lessons
