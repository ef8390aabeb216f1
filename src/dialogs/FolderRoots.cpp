/*
 * Works out the folder a folder chooser starts in, from environment variables and the user's XDG
 * settings, read through the runtime's ports. Each candidate path is checked with IsFolder, so an
 * empty, missing or file path falls back: the desktop folder to HOME, and every root to "/".
 */
#include "dialogs/FolderRoots.h"

#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "platform/FileManager.h"
#include "platform/FileSystem.h"
#include "platform/Ports.h"
#include "platform/SystemFacts.h"

#include <string_view>

namespace velmora {

namespace {

// An unset variable reads as an empty string, so callers test for emptiness rather than absence.
std::string Environment(Runtime& runtime, char const* name)
{
    return runtime.ports.systemFacts.EnvironmentVariable(name).value_or(std::string {});
}

// An XDG base folder: the variable when it holds an absolute path, else HOME + fallback.
std::string BaseFolder(Runtime& runtime, char const* variable, std::string_view fallback)
{
    std::string value = Environment(runtime, variable);
    // A relative or empty value is ignored: with XDG_CONFIG_HOME unset and HOME=/home/u, the
    // result is /home/u/.config.
    if (value.starts_with("/"))
        return value;
    return Environment(runtime, "HOME") + std::string(fallback);
}

bool IsFolder(Runtime& runtime, std::string const& path)
{
    return !path.empty() && runtime.ports.fileManager.ExistingAbsolutePath(path) && !runtime.ports.fileSystem.IsFile(path);
}

// The desktop folder as user-dirs.dirs names it (XDG_DESKTOP_DIR="$HOME/Desktop").
std::string DesktopFolder(Runtime& runtime)
{
    std::string home = Environment(runtime, "HOME");
    std::string folder = home + "/Desktop";
    if (auto settings = runtime.ports.fileSystem.ReadWholeFile(BaseFolder(runtime, "XDG_CONFIG_HOME", "/.config") + "/user-dirs.dirs")) {
        std::string_view text = *settings;
        constexpr std::string_view Key = "XDG_DESKTOP_DIR=\"";
        // Every matching line is applied in turn, so the last one in the file wins; a line without
        // the closing quote is skipped.
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            start = end == std::string_view::npos ? text.size() : end + 1;
            if (!line.starts_with(Key) || !line.ends_with("\""))
                continue;
            std::string_view value = line.substr(Key.size(), line.size() - Key.size() - 1);
            // "$HOME/Desktop" becomes HOME followed by "/Desktop"; a value that neither starts
            // with $HOME nor is absolute leaves the earlier choice standing.
            if (value.starts_with("$HOME"))
                folder = home + std::string(value.substr(5));
            else if (value.starts_with("/"))
                folder = std::string(value);
        }
    }
    return IsFolder(runtime, folder) ? folder : home;
}

}

std::string FolderRoot(Runtime& runtime, int rootPosition)
{
    std::string folder;
    switch (rootPosition) {
    case KeywordAt(FolderRootWords, "DESKTOP"):
        folder = DesktopFolder(runtime);
        break;
    case KeywordAt(FolderRootWords, "STARTMENU"):
        folder = BaseFolder(runtime, "XDG_DATA_HOME", "/.local/share") + "/applications";
        break;
    case KeywordAt(FolderRootWords, "NETWORK"):
        // Where the desktop mounts network shares for the user.
        folder = Environment(runtime, "XDG_RUNTIME_DIR");
        // Without XDG_RUNTIME_DIR the path stays empty instead of becoming "/gvfs", so the check
        // below falls back to the root.
        folder = folder.empty() ? std::string {} : folder + "/gvfs";
        break;
    default:
        break;
    }
    return IsFolder(runtime, folder) ? folder : std::string("/");
}

}
