#include "host/OnDemandUserInterface.h"

#include "interp/FixedTexts.h"
#include "platform/PortUnavailable.h"

namespace velmora {

OnDemandUserInterface::OnDemandUserInterface(UserInterface& fallback, ModuleFactory factory, bool offscreen)
    : m_title(ApplicationTitle)
    , m_port(fallback,
          factory ? LazyPort<UserInterface>::Factory([this, factory = std::move(factory), offscreen] {
              return factory(ModuleSettings { offscreen, m_title.c_str(), m_icon.c_str() });
          })
                  : nullptr)
{
}

OnDemandUserInterface::~OnDemandUserInterface()
{
    Shutdown();
}

void OnDemandUserInterface::Shutdown()
{
    m_port.Reset();
}

UserInterface& OnDemandUserInterface::PortForBox(bool answered)
{
    try {
        return m_port.Get();
    } catch (PortUnavailable const& failure) {
        // The answer is known already and the transcript is written either way: a
        // program shipped without the toolkit module still runs in test mode. A module
        // that is there but unusable is a broken installation, and is reported.
        if (!answered || !failure.moduleMissing)
            throw;
        return m_port.Fallback();
    }
}

int OnDemandUserInterface::ShowMessageBox(MessageBoxRequest const& request)
{
    return PortForBox(request.automaticAnswer.has_value()).ShowMessageBox(request);
}

std::optional<std::string> OnDemandUserInterface::ShowInputBox(InputBoxRequest const& request)
{
    return PortForBox(request.automaticAnswer.has_value()).ShowInputBox(request);
}

ScreenFacts OnDemandUserInterface::PrimaryScreen()
{
    return m_port.Get().PrimaryScreen();
}

void OnDemandUserInterface::Beep()
{
    m_port.Get().Beep();
}

void OnDemandUserInterface::SetApplicationTitle(std::string const& title)
{
    m_title = title;
    if (UserInterface* toolkit = m_port.Loaded())
        toolkit->SetApplicationTitle(title);
}

void OnDemandUserInterface::SetApplicationIcon(std::string const& path)
{
    // Kept until the toolkit starts: an icon alone is no reason to start it.
    m_icon = path;
    if (UserInterface* toolkit = m_port.Loaded())
        toolkit->SetApplicationIcon(path);
}

void OnDemandUserInterface::ProcessPendingEvents()
{
    if (UserInterface* toolkit = m_port.Loaded())
        toolkit->ProcessPendingEvents();
}

void OnDemandUserInterface::ProcessArrivedEvents()
{
    if (UserInterface* toolkit = m_port.Loaded())
        toolkit->ProcessArrivedEvents();
}

void OnDemandUserInterface::ExpectEvents()
{
    if (UserInterface* toolkit = m_port.Loaded())
        toolkit->ExpectEvents();
}

void OnDemandUserInterface::SyncWithWindowSystem()
{
    if (UserInterface* toolkit = m_port.Loaded())
        toolkit->SyncWithWindowSystem();
}

std::unique_ptr<DialogWindow> OnDemandUserInterface::CreateDialogWindow(DialogEventSink& events)
{
    return m_port.Get().CreateDialogWindow(events);
}

std::optional<std::string> OnDemandUserInterface::ChooseFile(FileChooserRequest const& request)
{
    return m_port.Get().ChooseFile(request);
}

std::optional<std::string> OnDemandUserInterface::ChooseFolder(FolderChooserRequest const& request)
{
    return m_port.Get().ChooseFolder(request);
}

std::pair<int, int> OnDemandUserInterface::MousePosition()
{
    return m_port.Get().MousePosition();
}

void OnDemandUserInterface::SetBusyCursor(bool busy)
{
    // Without a window there is no cursor to change: no reason to start the toolkit.
    if (UserInterface* toolkit = m_port.Loaded())
        toolkit->SetBusyCursor(busy);
}

std::optional<std::string> OnDemandUserInterface::ClipboardText()
{
    return m_port.Get().ClipboardText();
}

bool OnDemandUserInterface::SetClipboardText(std::string const& text)
{
    return m_port.Get().SetClipboardText(text);
}

bool OnDemandUserInterface::ClearClipboard()
{
    return m_port.Get().ClearClipboard();
}

}
