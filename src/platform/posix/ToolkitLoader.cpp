#include "platform/posix/ToolkitLoader.h"

#include "platform/Console.h"
#include "platform/ToolkitModule.h"

#include <dlfcn.h>
#include <filesystem>
#include <vector>

namespace velmora {

namespace {

constexpr char ModuleFileName[] = "velmora-qt.so";

std::vector<std::filesystem::path> ModuleCandidates()
{
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    auto folder = executable.parent_path();
    return { folder / ModuleFileName, folder / ".." / "lib" / "velmora" / ModuleFileName,
        std::filesystem::path(VELMORA_MODULE_DIR) / ModuleFileName };
}

}

ToolkitLoader::ToolkitLoader(Console& console, bool headless)
    : m_console(console)
    , m_headless(headless)
    , m_title("Velmora")
{
}

ToolkitLoader::~ToolkitLoader()
{
    Shutdown();
}

void ToolkitLoader::Shutdown()
{
    // The module stays mapped: toolkits do not like being unloaded.
    m_toolkit.reset();
}

UserInterface* ToolkitLoader::Toolkit()
{
    if (m_toolkit || m_loadFailed)
        return m_toolkit.get();
    std::string errors;
    for (auto const& candidate : ModuleCandidates()) {
        void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            errors += "\n  ";
            errors += ::dlerror();
            continue;
        }
        auto create = reinterpret_cast<VelmoraCreateToolkitFunction>(::dlsym(module, VELMORA_TOOLKIT_ENTRY));
        if (!create) {
            errors += "\n  " + candidate.string() + ": no toolkit entry";
            continue;
        }
        ToolkitSettings settings { m_headless, m_title.c_str(), m_icon.c_str() };
        m_toolkit.reset(create(&settings));
        if (m_toolkit)
            return m_toolkit.get();
    }
    m_loadFailed = true;
    m_console.WriteError("velmora: the toolkit module cannot be loaded; boxes take their default answer" + errors);
    return nullptr;
}

int ToolkitLoader::ShowMessageBox(MessageBoxRequest const& request)
{
    if (UserInterface* toolkit = Toolkit())
        return toolkit->ShowMessageBox(request);
    return request.automaticAnswer.value_or(request.defaultAnswer);
}

std::optional<std::string> ToolkitLoader::ShowInputBox(InputBoxRequest const& request)
{
    if (UserInterface* toolkit = Toolkit())
        return toolkit->ShowInputBox(request);
    InputBoxAnswer answer = request.automaticAnswer.value_or(InputBoxAnswer {});
    if (!answer.accept)
        return std::nullopt;
    return answer.typedText.value_or(request.value);
}

ScreenFacts ToolkitLoader::PrimaryScreen()
{
    if (UserInterface* toolkit = Toolkit())
        return toolkit->PrimaryScreen();
    return {};
}

void ToolkitLoader::Beep()
{
    if (UserInterface* toolkit = Toolkit())
        toolkit->Beep();
}

void ToolkitLoader::SetApplicationTitle(std::string const& title)
{
    m_title = title;
    if (m_toolkit)
        m_toolkit->SetApplicationTitle(title);
}

std::unique_ptr<DialogWindow> ToolkitLoader::CreateDialogWindow(DialogEventSink& events)
{
    if (UserInterface* toolkit = Toolkit())
        return toolkit->CreateDialogWindow(events);
    return nullptr;
}

std::optional<std::string> ToolkitLoader::ChooseFile(FileChooserRequest const& request)
{
    if (UserInterface* toolkit = Toolkit())
        return toolkit->ChooseFile(request);
    return request.automaticAnswer.value_or(std::nullopt);
}

std::optional<std::string> ToolkitLoader::ChooseFolder(FolderChooserRequest const& request)
{
    if (UserInterface* toolkit = Toolkit())
        return toolkit->ChooseFolder(request);
    return request.automaticAnswer.value_or(std::nullopt);
}

std::pair<int, int> ToolkitLoader::MousePosition()
{
    if (UserInterface* toolkit = Toolkit())
        return toolkit->MousePosition();
    return { 0, 0 };
}

void ToolkitLoader::SetBusyCursor(bool busy)
{
    // Without a window there is no cursor to change: no reason to start the toolkit.
    if (m_toolkit)
        m_toolkit->SetBusyCursor(busy);
}

std::optional<std::string> ToolkitLoader::ClipboardText()
{
    if (UserInterface* toolkit = Toolkit())
        return toolkit->ClipboardText();
    return std::nullopt;
}

bool ToolkitLoader::SetClipboardText(std::string const& text)
{
    UserInterface* toolkit = Toolkit();
    return toolkit && toolkit->SetClipboardText(text);
}

void ToolkitLoader::SetApplicationIcon(std::string const& path)
{
    // Kept until the toolkit starts: an icon alone is no reason to start it.
    m_icon = path;
    if (m_toolkit)
        m_toolkit->SetApplicationIcon(path);
}

}
