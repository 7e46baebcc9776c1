#include "profiles/OptionsWindow.h"

#include "core/PendingHooks.h"
#include "platform/Modal.h"
#include "profiles/frmSetup.h"

#include <memory>
#include <QTabWidget>

namespace profiles {

namespace {

frmSetup* newOptionsWindow(QWidget* owner, int page)
{
    auto* window = new frmSetup(owner);
    if (page >= 0)
        window->SSTab1->setCurrentIndex(page);
    return window;
}

} // namespace

void ShowOptionsWindow(QWidget* owner, int page)
{
    std::unique_ptr<frmSetup> window(newOptionsWindow(owner, page));
    platform::Modal::showModal(*window, owner);
}

void installOptionsHooks()
{
    core::pendingHooks().NewOptionsWindow = [](QWidget* owner, int page) -> QDialog* {
        return newOptionsWindow(owner, page);
    };
}

} // namespace profiles
