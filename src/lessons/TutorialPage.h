#pragma once

#include "lessons/LessonContent.h"
#include "units/Colors.h"

#include <QFrame>
#include <QList>

class QLabel;

namespace lessons {

class CalloutLayer;

// One step's page (a member of the window's FraTutorial): a white borderless frame holding the
// page's captions, texts and pictures, with its connector lines drawn over them.
class TutorialPage : public QFrame {
    Q_OBJECT
public:
    TutorialPage(const LessonPage& page, int index, int width, QWidget* parent);

    const LessonPage& content() const { return m_content; }
    // The captions and button notes, which change colour with the window (pnlCaption).
    const QList<QLabel*>& captions() const { return m_captions; }
    // Every control made for an item, in the order of the page's items.
    const QList<QWidget*>& itemWidgets() const { return m_itemWidgets; }
    CalloutLayer* callouts() const { return m_callouts; }

private:
    QWidget* createItem(const PageItem& item);
    QLabel* createText(const PageItem& item);
    QLabel* createPicture(const PageItem& item);
    QFrame* createOutline(const PageItem& item);

    LessonPage m_content;
    QList<QLabel*> m_captions;
    QList<QWidget*> m_itemWidgets;
    CalloutLayer* m_callouts = nullptr;
};

// Sets a control's back colour (&HBBGGRR) and lets it paint it.
void setBackColor(QWidget* widget, units::OleColor color);

} // namespace lessons
