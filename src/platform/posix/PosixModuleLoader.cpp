#include "platform/posix/PosixModuleLoader.h"

#include "platform/PortUnavailable.h"

#include <cstring>
#include <dlfcn.h>

namespace velmora {

namespace {

[[noreturn]] void Refuse(std::string const& path, std::string const& reason)
{
    throw PortUnavailable { "the module " + path + " cannot be used: " + reason };
}

}

std::vector<std::filesystem::path> PosixModuleLoader::FoldersFor(std::filesystem::path const& runtimePath)
{
    std::vector<std::filesystem::path> folders;
    if (!runtimePath.empty()) {
        auto folder = runtimePath.parent_path();
        folders.push_back(folder);
        // An installed runtime in bin/ beside lib/velmora/.
        folders.push_back(folder / ".." / "lib" / "velmora");
    }
    folders.emplace_back(VELMORA_MODULE_DIR);
    return folders;
}

// The folders are worked out on the first load: a run that loads nothing pays nothing.
PosixModuleLoader::PosixModuleLoader() = default;

// Modules stay mapped to the end of the process: toolkits do not like being unloaded.
PosixModuleLoader::~PosixModuleLoader() = default;

PosixModuleLoader::LoadedModule const& PosixModuleLoader::Load(std::string const& moduleFile)
{
    if (auto found = m_modules.find(moduleFile); found != m_modules.end())
        return found->second;

    if (m_folders.empty()) {
        std::error_code error;
        auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
        m_folders = FoldersFor(error ? std::filesystem::path {} : executable);
    }
    std::string path;
    std::string looked;
    for (auto const& folder : m_folders) {
        auto candidate = (folder / moduleFile).lexically_normal();
        std::error_code error;
        if (std::filesystem::exists(candidate, error)) {
            path = candidate.string();
            break;
        }
        looked += looked.empty() ? "" : ", ";
        looked += folder.lexically_normal().string();
    }
    if (path.empty())
        throw PortUnavailable { "the module " + moduleFile + " is missing (looked in " + looked + ")", true };

    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // The loader's reason, without the path it repeats.
        std::string reason = ::dlerror();
        if (reason.rfind(path + ": ", 0) == 0)
            reason.erase(0, path.size() + 2);
        Refuse(path, reason);
    }
    auto entryFunction = reinterpret_cast<VelmoraModuleEntryFunction>(::dlsym(handle, VELMORA_MODULE_ENTRY));
    ModuleEntry const* entry = entryFunction ? entryFunction() : nullptr;
    if (!entry)
        Refuse(path, "it has no " VELMORA_MODULE_ENTRY " entry (not a module of this runtime)");
    // Nothing else in the entry is read before its version is known.
    if (entry->interfaceVersion != ModuleInterfaceVersion)
        Refuse(path,
            "it is of interface version " + std::to_string(entry->interfaceVersion) + ", this runtime needs version "
                + std::to_string(ModuleInterfaceVersion));
    if (!entry->buildIdentity || std::strcmp(entry->buildIdentity, ModuleBuildIdentity) != 0)
        Refuse(path,
            std::string("it was built with ") + (entry->buildIdentity ? entry->buildIdentity : "an unknown compiler") + ", this runtime with "
                + ModuleBuildIdentity);
    return m_modules.emplace(moduleFile, LoadedModule { path, entry }).first->second;
}

void* PosixModuleLoader::CreatePort(std::string_view moduleFile, std::string_view portName, ModuleSettings const& settings)
{
    LoadedModule const& module = Load(std::string(moduleFile));
    void* port = module.entry->createPort(std::string(portName).c_str(), &settings);
    if (!port)
        Refuse(module.path, "it offers no " + std::string(portName) + " port");
    return port;
}

}
