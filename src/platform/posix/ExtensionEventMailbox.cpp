#include "platform/posix/ExtensionEventMailbox.h"

#include <utility>

namespace velmora {

ExtensionEventMailbox& ExtensionEventMailbox::Instance()
{
    // Never destroyed: a library's thread may raise an event while the process ends.
    static ExtensionEventMailbox* const mailbox = new ExtensionEventMailbox;
    return *mailbox;
}

void ExtensionEventMailbox::RaiseEvent(char const* text)
{
    Instance().Post(text);
}

void ExtensionEventMailbox::Post(char const* text)
{
    // An empty text would only wipe out an event the script has not read yet.
    if (!text || !*text)
        return;
    std::lock_guard lock(m_lock);
    m_latest = std::string(text);
    m_holdsEvent = true;
    if (m_wake)
        m_wake();
}

std::optional<std::string> ExtensionEventMailbox::Take()
{
    // Asked before every line: most of the time there is nothing, and no lock is taken.
    if (!m_holdsEvent)
        return std::nullopt;
    std::lock_guard lock(m_lock);
    m_holdsEvent = false;
    return std::exchange(m_latest, std::nullopt);
}

void ExtensionEventMailbox::SetWake(std::function<void()> wake)
{
    std::lock_guard lock(m_lock);
    m_wake = std::move(wake);
}

}
