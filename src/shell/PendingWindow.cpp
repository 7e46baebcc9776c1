#include "shell/PendingWindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace shell {

PendingWindow::PendingWindow(const QString& what, QWidget* parent)
    : QWidget(parent)
    , lblNotice(new QLabel(this))
{
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setText(what + QStringLiteral(" is not available yet."));
    lblNotice->setAlignment(Qt::AlignCenter);
    lblNotice->setWordWrap(true);
    lblNotice->setForegroundRole(QPalette::PlaceholderText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNotice);
    setAutoFillBackground(true);
}

} // namespace shell
