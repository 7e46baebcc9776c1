#include "shell/frmResizeMessage.h"

#include "core/WindowHelpers.h"

#include <QLabel>
#include <QVBoxLayout>

namespace shell {

frmResizeMessage::frmResizeMessage(QWidget* owner)
    : QDialog(owner)
    , Label1(new QLabel(QStringLiteral("Resizing Charts.  Please Wait..."), this))
{
    setObjectName(QStringLiteral("frmResizeMessage"));
    setWindowTitle(QStringLiteral("Resizing Charts"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(Label1);
    setFixedSize(sizeHint());
    core::CenterForm(this);
}

} // namespace shell
