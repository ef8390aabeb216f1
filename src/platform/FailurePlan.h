#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace velmora {

// For an adapter's table of the calls it makes to the system or a library: which call is
// to fail, so that a test can show what each failing step leaves behind. The Nth call of
// one kind from now on fails with a chosen error; every call is counted, the failed one
// included. Call is an enum class whose last member is Count.
template<typename Call>
class FailurePlan {
public:
    static constexpr std::size_t CallCount = static_cast<std::size_t>(Call::Count);

    // The nth call of this kind from now on (1 is the next one) fails with error; only one
    // failure is planned at a time.
    void FailOn(Call call, unsigned nth, int error) { m_failure = Failure { call, Made(call) + nth, error }; }
    void ClearFailure() { m_failure.reset(); }
    // How many calls of this kind were asked for so far.
    unsigned Made(Call call) const { return m_made[static_cast<std::size_t>(call)]; }

protected:
    // Counts the call; the error it fails with when it is the planned one.
    std::optional<int> Counted(Call call)
    {
        unsigned made = ++m_made[static_cast<std::size_t>(call)];
        if (!m_failure || m_failure->call != call || m_failure->at != made)
            return std::nullopt;
        return m_failure->error;
    }

private:
    struct Failure {
        Call call;
        unsigned at;
        int error;
    };
    std::array<unsigned, CallCount> m_made {};
    std::optional<Failure> m_failure;
};

}
