#pragma once

#include <QDialog>

class QLabel;

namespace shell {

// "Resizing Charts.  Please Wait...": shown, not modal, while the charts rescale to a new area.
class frmResizeMessage : public QDialog {
    Q_OBJECT
public:
    explicit frmResizeMessage(QWidget* owner = nullptr);

    QLabel* Label1;
};

} // namespace shell
