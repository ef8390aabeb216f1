#pragma once

#include "platform/FailurePlan.h"

#include <cstddef>
#include <string_view>
#include <sys/types.h>

struct timespec;

namespace velmora {

enum class SystemCall { Open, MakeTemporary, Read, Write, Sync, Close, ChangeOwner, ChangeMode, SetTimes, Lock, Rename, Link, Unlink, Count };

// The system calls a file adapter makes on the way to a replaced or copied file, in one
// table per adapter. A test plans the Nth call of one kind to fail as the system would
// (the call does not happen, errno is set), to show that every step's failure leaves the
// old file or the new one and never a torn one. Without a planned failure each entry is
// the plain call. A close that fails still releases its descriptor, as the system's does.
class SystemCalls : public FailurePlan<SystemCall> {
public:
    using Call = SystemCall;
    static std::string_view NameOf(Call call);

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
};

}
