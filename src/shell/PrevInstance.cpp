#include "shell/PrevInstance.h"

#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "shell/ProgramEnd.h"

#include <memory>

namespace shell {
namespace {

std::unique_ptr<platform::SingleInstance>& guard()
{
    static std::unique_ptr<platform::SingleInstance> instance;
    return instance;
}

} // namespace

platform::SingleInstance& singleInstance()
{
    if (!guard())
        guard() = std::make_unique<platform::SingleInstance>(platform::Paths::dataDir());
    return *guard();
}

bool PrevInstance()
{
    platform::SingleInstance& instance = singleInstance();
    return !instance.isPrimary() && !instance.tryBecomePrimary();
}

void ActivatePrevInstance()
{
    if (!singleInstance().sendActivate())
        return;
    EndProgram();
}

void resetSingleInstance() { guard().reset(); }

} // namespace shell
