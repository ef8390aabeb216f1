#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace velmora {

// Where the event callback that libraries are given leaves its texts. The callback is a
// C function without a context argument, so the mailbox is the process's one instance;
// it outlives every library thread that might still call it.
class ExtensionEventMailbox {
public:
    static ExtensionEventMailbox& Instance();
    // The callback handed to Init.
    static void RaiseEvent(char const* text);

    // Keeps the text as the latest event and calls the wake function. Any thread.
    void Post(char const* text);
    // The latest text not taken yet.
    std::optional<std::string> Take();
    // Set from a post until the take that empties the mailbox.
    std::atomic<bool> const& Holding() const { return m_holdsEvent; }
    // Called after every post (empty: nothing to wake).
    void SetWake(std::function<void()> wake);

private:
    ExtensionEventMailbox() = default;

    std::mutex m_lock;
    std::optional<std::string> m_latest;
    std::atomic<bool> m_holdsEvent { false };
    std::function<void()> m_wake;
};

}
