#include "shell/PendingCommand.h"

#include "core/PendingHooks.h"
#include "platform/Modal.h"

#include <QDialog>

#include <memory>

namespace shell {

void showNotAvailableBox()
{
    platform::Modal::messageBox(QStringLiteral("This command is not available yet."), platform::Buttons::Ok,
                                platform::Icon::Information);
}

bool isPending(const QString& hookName) { return core::pendingHookNames().contains(hookName); }

int showModalWindow(QDialog* window, QWidget* owner)
{
    if (!window) {
        showNotAvailableBox();
        return QDialog::Rejected;
    }
    std::unique_ptr<QDialog> owned(window);
    return platform::Modal::showModal(*owned, owner);
}

} // namespace shell
