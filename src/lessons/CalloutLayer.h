#pragma once

#include "lessons/LessonContent.h"

#include <QWidget>

namespace lessons {

// Draws a page's connector lines over its texts and pictures; clicks go through to the page.
class CalloutLayer : public QWidget {
    Q_OBJECT
public:
    CalloutLayer(const QList<Connector>& connectors, QWidget* page);

    const QList<Connector>& connectors() const { return m_connectors; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Connector> m_connectors;
};

} // namespace lessons
