#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <poll.h>

namespace velmora {

// Tells the main loop, for the price of two loads, whether the toolkit may have anything
// to dispatch. After each full pass the main context is asked what it would wait on (its
// wake-up descriptor, which every posted event and every event from the display thread
// signals, the socket descriptors and the next timer); a thread of its own waits on that
// and raises a flag when any of it fires. Work the program itself gives the toolkit between
// two passes is announced with ExpectEvents. Where the toolkit runs no such main context
// the watch stays raised and every pass runs, as it always did.
class EventWatch {
public:
    EventWatch();
    ~EventWatch();
    EventWatch(EventWatch const&) = delete;
    EventWatch& operator=(EventWatch const&) = delete;

    bool MayHaveEvents() const { return m_expected || m_arrived.load(std::memory_order_acquire); }
    void ExpectEvents() { m_expected = true; }
    // Right after a full pass: lowers the flag unless something is still ready, and
    // points the watching thread at what the main context waits on now.
    void Rearm();

private:
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;

    // What the main context would wait on; false when it cannot say (another thread
    // owns it) or something is ready already.
    bool QueryMainContext(std::vector<pollfd>& descriptors, Deadline& deadline);
    void Watch();
    void Interrupt();

    bool m_active { false };
    bool m_expected { true };
    std::atomic<bool> m_arrived { true };
    std::vector<pollfd> m_queried;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<pollfd> m_descriptors;
    Deadline m_deadline;
    std::uint64_t m_generation { 0 };
    bool m_polling { false };
    bool m_stopping { false };
    int m_interruption { -1 };
    std::thread m_thread;
};

}
