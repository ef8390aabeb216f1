#pragma once

#include "platform/FailurePlan.h"

#include <memory>
#include <string>
#include <string_view>

struct sqlite3_vfs;

namespace velmora {

enum class StoreFileCall { Open, Read, Write, Truncate, Sync, Delete, Count };

// The file calls SQLite makes for one store: a file layer of the store's own, registered
// with SQLite under a name only this object uses, that passes each call to the default
// layer. A test plans the Nth call of one kind (a write, a sync, a journal's deletion…)
// to fail with an SQLite error, to show that every failing step of a registry write
// leaves the store as it was before or after the write, and usable.
class SqliteFileCalls : public FailurePlan<StoreFileCall> {
public:
    using Call = StoreFileCall;
    static std::string_view NameOf(Call call);

    SqliteFileCalls();
    ~SqliteFileCalls();
    SqliteFileCalls(SqliteFileCalls const&) = delete;
    SqliteFileCalls& operator=(SqliteFileCalls const&) = delete;

    // The layer's name for sqlite3_open_v2, or null when it could not be registered (the
    // default layer is then used).
    char const* LayerName() const { return m_registered ? m_name.c_str() : nullptr; }

    // The planned SQLite error for this call, or SQLITE_OK; counts the call.
    int Check(Call call);
    sqlite3_vfs* Inner() const { return m_inner; }

private:
    std::string m_name;
    sqlite3_vfs* m_inner { nullptr };
    std::unique_ptr<sqlite3_vfs> m_layer;
    bool m_registered { false };
};

}
