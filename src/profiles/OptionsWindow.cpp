#include "profiles/OptionsWindow.h"

#include "core/PendingHooks.h"
#include "platform/Modal.h"
#include "profiles/frmSetup.h"

#include <QPointer>
#include <QTabWidget>

namespace profiles {

void ShowOptionsWindow(QWidget* owner, int page)
{
    frmSetup window(owner);
    if (page >= 0)
        window.SSTab1->setCurrentIndex(page);
    platform::Modal::showModal(window, owner);
}

void installOptionsHooks(QWidget* owner)
{
    QPointer<QWidget> main(owner);
    core::PendingHooks& hooks = core::pendingHooks();
    hooks.ShowOptionsWindow = [main] { ShowOptionsWindow(main.data()); };
    hooks.EditProfiles = [main] { ShowOptionsWindow(main.data(), frmSetup::ProfilesPage); };
}

} // namespace profiles
