#include "platform/qt/EventWatch.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <glib.h>

#include <sys/eventfd.h>
#include <unistd.h>

namespace velmora {

namespace {

bool SameDescriptors(std::vector<pollfd> const& first, std::vector<pollfd> const& second)
{
    if (first.size() != second.size())
        return false;
    for (std::size_t index = 0; index < first.size(); ++index) {
        if (first[index].fd != second[index].fd || first[index].events != second[index].events)
            return false;
    }
    return true;
}

int PollTimeout(std::optional<std::chrono::steady_clock::time_point> const& deadline)
{
    if (!deadline)
        return -1;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}

EventWatch::EventWatch()
{
    // Only the GLib dispatcher runs the main context asked here; any other keeps every pass.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    if (!dispatcher || !dispatcher->inherits("QEventDispatcherGlib"))
        return;
    m_interruption = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_interruption < 0)
        return;
    m_active = true;
    m_thread = std::thread([this] { Watch(); });
}

EventWatch::~EventWatch()
{
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_one();
        Interrupt();
        m_thread.join();
    }
    if (m_interruption >= 0)
        close(m_interruption);
}

void EventWatch::Rearm()
{
    m_expected = false;
    if (!m_active)
        return;
    Deadline deadline;
    if (!QueryMainContext(m_queried, deadline)) {
        m_arrived.store(true, std::memory_order_release);
        return;
    }
    bool interrupt = false;
    {
        std::lock_guard lock(m_mutex);
        m_arrived.store(false, std::memory_order_release);
        // A watch still waiting on the same descriptors with a deadline no later than the
        // new one can go on: at worst it wakes a pass that finds nothing.
        bool unchanged = m_polling && SameDescriptors(m_queried, m_descriptors)
            && (!deadline || (m_deadline && *m_deadline <= *deadline));
        if (!unchanged) {
            m_descriptors = m_queried;
            m_deadline = deadline;
            ++m_generation;
            interrupt = m_polling;
        }
    }
    m_changed.notify_one();
    if (interrupt)
        Interrupt();
}

bool EventWatch::QueryMainContext(std::vector<pollfd>& descriptors, Deadline& deadline)
{
    GMainContext* context = g_main_context_default();
    if (!g_main_context_acquire(context))
        return false;
    gint priority = 0;
    bool ready = g_main_context_prepare(context, &priority);
    gint timeout = -1;
    std::vector<GPollFD> records(descriptors.capacity() > 4 ? descriptors.capacity() : 8);
    gint count = g_main_context_query(context, priority, &timeout, records.data(), static_cast<gint>(records.size()));
    if (static_cast<std::size_t>(count) > records.size()) {
        records.resize(static_cast<std::size_t>(count));
        count = g_main_context_query(context, priority, &timeout, records.data(), count);
    }
    g_main_context_release(context);
    if (ready || timeout == 0)
        return false;
    descriptors.clear();
    for (gint index = 0; index < count; ++index)
        descriptors.push_back({ records[static_cast<std::size_t>(index)].fd, static_cast<short>(records[static_cast<std::size_t>(index)].events), 0 });
    deadline.reset();
    if (timeout > 0)
        deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    return true;
}

void EventWatch::Interrupt()
{
    eventfd_write(m_interruption, 1);
}

void EventWatch::Watch()
{
    std::unique_lock lock(m_mutex);
    std::uint64_t watched = m_generation;
    bool again = false;
    std::vector<pollfd> descriptors;
    while (true) {
        m_changed.wait(lock, [&] { return m_stopping || again || m_generation != watched; });
        if (m_stopping)
            return;
        watched = m_generation;
        again = false;
        descriptors = m_descriptors;
        descriptors.push_back({ m_interruption, POLLIN, 0 });
        int timeout = PollTimeout(m_deadline);
        m_polling = true;
        lock.unlock();
        int result = poll(descriptors.data(), descriptors.size(), timeout);
        bool interrupted = descriptors.back().revents != 0;
        if (interrupted) {
            eventfd_t drained = 0;
            eventfd_read(m_interruption, &drained);
        }
        lock.lock();
        m_polling = false;
        // A newer set is watched instead; a wake-up of our own alone watches this one on.
        if (m_generation != watched)
            continue;
        if (interrupted && result == 1) {
            again = true;
            continue;
        }
        // A descriptor fired, a timer fell due or a signal cut the wait short: the next
        // pass finds out which.
        m_arrived.store(true, std::memory_order_release);
    }
}

}
