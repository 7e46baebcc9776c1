#pragma once

#include <QWidget>

class QLabel;

namespace shell {

// Stands in for a window whose part of the program is not there yet, saying so plainly.
class PendingWindow : public QWidget {
    Q_OBJECT
public:
    // what: the window's name as the user knows it ("The Calendar").
    PendingWindow(const QString& what, QWidget* parent = nullptr);

    QLabel* lblNotice;
};

} // namespace shell
