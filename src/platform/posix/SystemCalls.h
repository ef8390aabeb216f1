#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <sys/types.h>

struct timespec;

namespace velmora {

// The system calls a file adapter makes on the way to a replaced or copied file, in one
// table per adapter. A test makes the Nth call of one kind fail as the system would (the
// call does not happen, errno is set), to show that every step's failure leaves the old
// file or the new one and never a torn one. Without a planned failure each entry is the
// plain call. A close that fails still releases its descriptor, as the system's does.
class SystemCalls {
public:
    enum class Call { Open, MakeTemporary, Read, Write, Sync, Close, ChangeOwner, ChangeMode, SetTimes, Lock, Rename, Link, Unlink, Count };
    static constexpr std::size_t CallCount = static_cast<std::size_t>(Call::Count);
    static std::string_view NameOf(Call call);

    // The nth call of this kind from now on (1 is the next one) fails with error; only
    // one failure is planned at a time.
    void FailOn(Call call, unsigned nth, int error);
    void ClearFailure() { m_failure.reset(); }
    // How many calls of this kind were asked for so far, the failed one included.
    unsigned Made(Call call) const { return m_made[static_cast<std::size_t>(call)]; }

    int Open(char const* path, int flags, mode_t mode = 0);
    int MakeTemporary(char* pattern, int flags);
    ssize_t Read(int descriptor, void* buffer, std::size_t size);
    ssize_t Write(int descriptor, void const* bytes, std::size_t size);
    int Sync(int descriptor);
    int Close(int descriptor);
    int ChangeOwner(int descriptor, uid_t owner, gid_t group);
    int ChangeMode(int descriptor, mode_t mode);
    int SetTimes(int descriptor, struct timespec const times[2]);
    int Lock(int descriptor, int operation);
    int Rename(char const* from, char const* to);
    int Link(char const* from, char const* to);
    int Unlink(char const* path);

    // Every byte to the descriptor, going on after interrupted and short writes; false when
    // the system refuses part of it.
    bool WriteAll(int descriptor, std::string_view bytes);

private:
    // Counts the call; true (with errno set) when it is the one planned to fail.
    bool Fails(Call call);

    struct Failure {
        Call call;
        unsigned at;
        int error;
    };
    std::array<unsigned, CallCount> m_made {};
    std::optional<Failure> m_failure;
};

}
