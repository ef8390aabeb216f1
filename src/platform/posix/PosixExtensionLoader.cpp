#include "platform/posix/PosixExtensionLoader.h"

#include "platform/posix/ExtensionEventMailbox.h"
#include "platform/posix/ExtensionLoadTrial.h"
#include "platform/posix/PosixExtensionModule.h"

#include <dlfcn.h>
#include <unistd.h>

namespace velmora {

PosixExtensionLoader::PosixExtensionLoader(std::function<void()> wake)
{
    ExtensionEventMailbox::Instance().SetWake(std::move(wake));
}

PosixExtensionLoader::~PosixExtensionLoader()
{
    ExtensionEventMailbox::Instance().SetWake(nullptr);
}

std::variant<std::unique_ptr<ExtensionModule>, ExtensionLoader::Refusal> PosixExtensionLoader::Load(std::string const& file)
{
    // dlopen of no name would hand out the runtime's own program.
    if (file.empty())
        return Refusal::NotLoadable;
    // A file named with its folder that is not there needs no trial.
    if (file.find('/') != std::string::npos && ::access(file.c_str(), F_OK) != 0)
        return Refusal::NotLoadable;
    // Every symbol bound now, so that a missing one refuses the load instead of ending the
    // run at the first call; the library's symbols stay its own.
    constexpr int flags = RTLD_NOW | RTLD_LOCAL;
    if (TryLoadInChild(file, flags) == LoadTrialOutcome::Fails)
        return Refusal::NotLoadable;
    void* handle = ::dlopen(file.c_str(), flags);
    if (!handle)
        return Refusal::NotLoadable;
    auto init = reinterpret_cast<velmora_init_function>(::dlsym(handle, "Init"));
    if (!init) {
        ::dlclose(handle);
        return Refusal::NoInit;
    }
    return std::make_unique<PosixExtensionModule>(handle, init);
}

std::optional<std::string> PosixExtensionLoader::TakeEvent()
{
    return ExtensionEventMailbox::Instance().Take();
}

std::atomic<bool> const* PosixExtensionLoader::EventWaiting() const
{
    return &ExtensionEventMailbox::Instance().Holding();
}

}
