#include "platform/sqlite/SqliteRegistryStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Call = StoreFileCall;

constexpr RegistryRoot Root = RegistryRoot::CurrentUser;
constexpr char Key[] = "Software\\Velmora\\Test";
constexpr char NewKey[] = "Software\\Velmora\\New";

RegistryValue Text(std::string text)
{
    return RegistryValue { RegSz, std::move(text) + '\0' };
}

// What a registry write may change, as a fresh store on the file reads it.
struct Snapshot {
    bool keyExists;
    bool newKeyExists;
    std::optional<RegistryValue> kept;
    std::optional<RegistryValue> changed;
    std::optional<RegistryValue> added;

    bool operator==(Snapshot const&) const = default;
};

void PrintTo(Snapshot const& snapshot, std::ostream* out)
{
    auto text = [](std::optional<RegistryValue> const& value) { return value ? "\"" + value->data.substr(0, value->data.size() - 1) + "\"" : std::string("none"); };
    *out << "{ key " << snapshot.keyExists << ", new key " << snapshot.newKeyExists << ", kept " << text(snapshot.kept) << ", changed "
         << text(snapshot.changed) << ", added " << text(snapshot.added) << " }";
}

Snapshot Read(std::string const& path)
{
    SqliteRegistryStore store(path);
    return Snapshot { store.KeyExists(Root, Key), store.KeyExists(Root, NewKey), store.ReadValue(Root, Key, "kept"),
        store.ReadValue(Root, Key, "changed"), store.ReadValue(Root, NewKey, "added") };
}

// One registry write, on a store that holds the key with two values (or on no store yet).
struct StoreCase {
    std::string name;
    bool existingStore;
    std::function<bool(SqliteRegistryStore&)> write;
};

std::vector<StoreCase> const& StoreCases()
{
    static std::vector<StoreCase> const cases {
        { "REGISTRY WRITE over a value", true, [](SqliteRegistryStore& store) { return store.WriteValue(Root, Key, "changed", Text("new")); } },
        { "REGISTRY WRITE of a new key", true, [](SqliteRegistryStore& store) { return store.WriteValue(Root, NewKey, "added", Text("new")); } },
        { "REGISTRY WRITE into a new store", false, [](SqliteRegistryStore& store) { return store.WriteValue(Root, NewKey, "added", Text("new")); } },
        { "REGISTRY CREATEKEY", true, [](SqliteRegistryStore& store) { return store.CreateKey(Root, NewKey); } },
        { "REGISTRY DELETEVALUE", true, [](SqliteRegistryStore& store) { return store.DeleteValue(Root, Key, "changed") == RegistryOutcome::Done; } },
        { "REGISTRY DELETEKEY", true, [](SqliteRegistryStore& store) { return store.DeleteKey(Root, Key) == RegistryOutcome::Done; } },
    };
    return cases;
}

// The error SQLite's own file layer gives when that call fails.
int ErrorOf(Call call)
{
    static constexpr std::array<int, SqliteFileCalls::CallCount> errors {
        SQLITE_CANTOPEN, SQLITE_IOERR_READ, SQLITE_IOERR_WRITE, SQLITE_IOERR_TRUNCATE, SQLITE_IOERR_FSYNC, SQLITE_IOERR_DELETE,
    };
    return errors[static_cast<std::size_t>(call)];
}

class FailingStoreCall : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "velmora-store-calls-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(folder, error);
    }

    // A store file of its own for one run, as the case wants it before the write.
    std::string Prepare(StoreCase const& write)
    {
        std::string path = (folder / std::to_string(++runs) / "registry.sqlite").string();
        if (write.existingStore) {
            SqliteRegistryStore store(path);
            EXPECT_TRUE(store.WriteValue(Root, Key, "kept", Text("kept")));
            EXPECT_TRUE(store.WriteValue(Root, Key, "changed", Text("old")));
        }
        return path;
    }

    fs::path folder;
    int runs { 0 };
};

// Every file call of every kind a registry write makes (its journal's included, and the
// ones made when the store is closed) is failed in turn. A fresh store on the file then
// reads what was there before the write when the write reported failure, what it wrote
// when it reported success; the file passes SQLite's integrity check; and the store that
// saw the failure can still write.
TEST_F(FailingStoreCall, EveryStepOfEveryWriteLeavesTheStoreBeforeOrAfter)
{
    for (StoreCase const& write : StoreCases()) {
        std::string cleanPath = Prepare(write);
        Snapshot before = Read(cleanPath);
        std::array<unsigned, SqliteFileCalls::CallCount> made {};
        {
            SqliteRegistryStore store(cleanPath);
            ASSERT_TRUE(write.write(store)) << write.name;
            for (std::size_t call = 0; call < made.size(); ++call)
                made[call] = store.FileCalls().Made(Call(call));
        }
        Snapshot after = Read(cleanPath);
        ASSERT_NE(before, after) << write.name;
        int failedWrites = 0;
        for (std::size_t kind = 0; kind < made.size(); ++kind) {
            Call call = Call(kind);
            // Closing the store makes calls of its own: one more of each kind is tried.
            for (unsigned nth = 1; nth <= made[kind] + 1; ++nth) {
                std::string step = write.name + ": " + std::string(SqliteFileCalls::NameOf(call)) + " #" + std::to_string(nth);
                std::string path = Prepare(write);
                bool reported = false;
                {
                    SqliteRegistryStore store(path);
                    store.FileCalls().FailOn(call, nth, ErrorOf(call));
                    reported = write.write(store);
                    if (!reported) {
                        ++failedWrites;
                        store.FileCalls().ClearFailure();
                        EXPECT_TRUE(store.WriteValue(RegistryRoot::LocalMachine, "Software\\Later", "later", Text("later"))) << step << ": " << store.LastError();
                    }
                }
                EXPECT_EQ(Read(path), reported ? after : before) << step;
                SqliteRegistryStore check(path);
                std::string report;
                if (fs::exists(path)) {
                    EXPECT_EQ(check.CheckIntegrity(report), SqliteRegistryStore::Integrity::Sound) << step << ": " << report;
                }
            }
        }
        EXPECT_GT(failedWrites, 0) << write.name;
    }
}

}
}
