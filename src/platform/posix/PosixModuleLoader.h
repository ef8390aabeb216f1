#pragma once

#include "platform/ModuleLoader.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace velmora {

// Loads modules with dlopen. A module file is looked for beside the runtime, then in
// the install folder; the first that exists is the one used, so that a wrong module
// beside a program is reported rather than passed over.
class PosixModuleLoader final : public ModuleLoader {
public:
    PosixModuleLoader();
    ~PosixModuleLoader() override;
    PosixModuleLoader(PosixModuleLoader const&) = delete;
    PosixModuleLoader& operator=(PosixModuleLoader const&) = delete;

    void* CreatePort(std::string_view moduleFile, std::string_view portName, ModuleSettings const& settings) override;

    // Where the runtime at runtimePath looks for its modules, in order: beside itself,
    // in ../lib/velmora (an installed tree, wherever it was installed), then the folder
    // it was configured to be installed in.
    static std::vector<std::filesystem::path> FoldersFor(std::filesystem::path const& runtimePath);

private:
    struct LoadedModule {
        std::string path;
        ModuleEntry const* entry;
    };
    LoadedModule const& Load(std::string const& moduleFile);

    // Where modules are looked for: FoldersFor this process's own program.
    std::vector<std::filesystem::path> m_folders;
    std::map<std::string, LoadedModule> m_modules;
};

}
