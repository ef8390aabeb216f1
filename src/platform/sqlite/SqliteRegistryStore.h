#pragma once

#include "platform/RegistryStore.h"
#include "platform/sqlite/SqliteFileCalls.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace velmora {

// The registry in one SQLite file. Nothing is opened before the first call, and the file
// (with its folders) is made by the first write only, so runs that never touch the
// registry cost nothing and leave nothing behind. Every write is one transaction taken
// up front (other processes wait for it, up to a generous timeout); the file is in WAL
// mode so readers never wait for writers.
class SqliteRegistryStore final : public RegistryStore {
public:
    // ":memory:" keeps the store in memory for the life of the object.
    explicit SqliteRegistryStore(std::string path);
    ~SqliteRegistryStore() override;
    SqliteRegistryStore(SqliteRegistryStore const&) = delete;
    SqliteRegistryStore& operator=(SqliteRegistryStore const&) = delete;

    static constexpr char const* InMemory = ":memory:";
    // VELMORA_REGISTRY when set, else $XDG_DATA_HOME/velmora/registry.sqlite (XDG_DATA_HOME
    // defaulting to ~/.local/share); empty when there is no home to put it in.
    static std::string DefaultPath();

    std::string const& Path() const { return m_path; }
    // Why the last call that failed did so; tools show it, scripts only see the failure.
    enum class Failure { None, Missing, Invalid, Refused, Store };
    Failure LastFailure() const { return m_lastFailure; }
    std::string const& LastError() const { return m_lastError; }
    // Whether a store file exists yet (always true in memory).
    bool Exists() const;
    // SQLite's own integrity check. Damaged gives what is wrong in report; Unreadable (a
    // file that is no store, or one made by a newer version) gives why in LastError.
    enum class Integrity { Sound, Damaged, Unreadable };
    Integrity CheckIntegrity(std::string& report);
    // The file calls SQLite makes for this store, for tests that make one of them fail.
    SqliteFileCalls& FileCalls() { return m_fileCalls; }

    bool KeyExists(RegistryRoot root, std::string_view path) override;
    bool CreateKey(RegistryRoot root, std::string_view path) override;
    std::optional<RegistryValue> ReadValue(RegistryRoot root, std::string_view path, std::string_view name) override;
    bool WriteValue(RegistryRoot root, std::string_view path, std::string_view name, RegistryValue const& value) override;
    RegistryOutcome DeleteValue(RegistryRoot root, std::string_view path, std::string_view name) override;
    RegistryOutcome DeleteKey(RegistryRoot root, std::string_view path) override;
    std::optional<std::vector<std::string>> SubKeyNames(RegistryRoot root, std::string_view path) override;
    std::optional<std::vector<std::string>> ValueNames(RegistryRoot root, std::string_view path) override;

private:
    // Runs a removal inside one write transaction on an existing key; commits when it is done.
    RegistryOutcome DeleteInKey(RegistryRoot root, std::vector<std::string_view> const& parts, std::function<RegistryOutcome(std::int64_t)> const& remove);
    // The names a query lists for one existing key (its id is parameter 1).
    std::optional<std::vector<std::string>> ListNames(RegistryRoot root, std::string_view path, char const* query);
    enum class Access { Read, Write };
    // Opens (for writing: creates) the store once; false with LastError set otherwise.
    bool Open(Access access);
    bool PrepareSchema();
    std::optional<std::int64_t> FindKey(RegistryRoot root, std::vector<std::string_view> const& parts, bool create);
    bool Refuse(Failure kind, std::string text);
    // A failure of SQLite or the file system, with SQLite's own words when there are any.
    bool Fail(std::string_view what);

    std::string m_path;
    std::string m_lastError;
    Failure m_lastFailure { Failure::None };
    SqliteFileCalls m_fileCalls;
    sqlite3* m_database { nullptr };
};

}
