// The SQLite registry store against real files in a temporary folder.

#include "platform/sqlite/SqliteRegistryStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace velmora {
namespace {

using namespace std::string_literals;
using Failure = SqliteRegistryStore::Failure;

constexpr auto User = RegistryRoot::CurrentUser;

class RegistryFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-registry-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = (folder / "data" / "velmora" / "registry.sqlite").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::string path;
};

RegistryValue Text(std::string text) { return { RegSz, text + '\0' }; }

TEST_F(RegistryFolder, NothingIsMadeUntilTheFirstWrite)
{
    SqliteRegistryStore store(path);
    EXPECT_FALSE(store.KeyExists(User, "Software"));
    EXPECT_EQ(store.ReadValue(User, "Software", "v"), std::nullopt);
    EXPECT_EQ(store.SubKeyNames(User, ""), std::nullopt);
    EXPECT_EQ(store.LastFailure(), Failure::Missing);
    EXPECT_EQ(store.DeleteKey(User, "Software"), RegistryOutcome::NotFound);
    EXPECT_EQ(store.DeleteValue(User, "Software", "v"), RegistryOutcome::NotFound);
    EXPECT_FALSE(std::filesystem::exists(folder / "data"));

    ASSERT_TRUE(store.WriteValue(User, "Software\\Demo", "v", Text("x")));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(std::filesystem::status(folder / "data" / "velmora").permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

TEST_F(RegistryFolder, KeyAndValueNamesIgnoreCaseAndKeepTheFirstSpelling)
{
    SqliteRegistryStore store(path);
    ASSERT_TRUE(store.CreateKey(User, "Software\\MyApp\\Settings"));
    struct Case {
        char const* lookup;
        bool found;
    } const cases[] = {
        { "software\\myapp\\settings", true },
        { "SOFTWARE\\MYAPP\\SETTINGS", true },
        { "Software\\MyApp\\Settings\\", true },
        { "Software\\MyApp", true },
        { "Software\\MyAp", false },
        { "Software\\MyApp\\Settings\\More", false },
        { "Software\\MyÄpp", false },
    };
    for (auto const& test : cases)
        EXPECT_EQ(store.KeyExists(User, test.lookup), test.found) << test.lookup;
    EXPECT_FALSE(store.KeyExists(RegistryRoot::LocalMachine, "Software\\MyApp")) << "roots are separate";

    // Creating it again in another spelling changes nothing.
    ASSERT_TRUE(store.CreateKey(User, "SOFTWARE\\myapp"));
    EXPECT_EQ(store.SubKeyNames(User, ""), std::vector<std::string> { "Software" });
    EXPECT_EQ(store.SubKeyNames(User, "software"), std::vector<std::string> { "MyApp" });

    ASSERT_TRUE(store.WriteValue(User, "Software\\MyApp", "Colour", Text("red")));
    ASSERT_TRUE(store.WriteValue(User, "software\\MYAPP", "COLOUR", Text("blue")));
    EXPECT_EQ(store.ValueNames(User, "Software\\MyApp"), std::vector<std::string> { "Colour" });
    EXPECT_EQ(store.ReadValue(User, "Software\\MyApp", "colour"), Text("blue"));
}

TEST_F(RegistryFolder, ValuesComeBackWithTheirTypeAndEveryByte)
{
    std::map<std::string, RegistryValue> const values = {
        { "text", Text("hello") },
        { "empty text", Text("") },
        { "expand", { RegExpandSz, "%HOME%\\x\0"s } },
        { "binary with NULs", { RegBinary, "\0\1\0\377\0"s } },
        { "no bytes", { RegBinary, "" } },
        { "dword", { RegDword, "\x2a\0\0\0"s } },
        { "multi", { RegMultiSz, "one\0two\0\0"s } },
        { "qword", { RegQword, "\1\2\3\4\5\6\7\10"s } },
        { "", Text("the default value") },
        { "not UTF-8 \xe9", Text("caf\xe9") },
        { "large", { RegBinary, std::string(1 << 20, '\xab') } },
    };
    {
        SqliteRegistryStore store(path);
        for (auto const& [name, value] : values)
            ASSERT_TRUE(store.WriteValue(User, "Types", name, value)) << name;
    }
    SqliteRegistryStore reopened(path);
    for (auto const& [name, value] : values)
        EXPECT_EQ(reopened.ReadValue(User, "Types", name), value) << name;
    EXPECT_EQ(reopened.ReadValue(User, "Types", "missing"), std::nullopt);
    EXPECT_EQ(reopened.LastFailure(), Failure::Missing);

    // A write replaces the type as well as the data.
    ASSERT_TRUE(reopened.WriteValue(User, "Types", "dword", Text("now text")));
    EXPECT_EQ(reopened.ReadValue(User, "Types", "DWORD"), Text("now text"));
}

TEST_F(RegistryFolder, ListsKeysAlphabeticallyAndValuesInTheOrderMade)
{
    SqliteRegistryStore store(path);
    for (char const* key : { "b", "C", "a", "B2" })
        ASSERT_TRUE(store.CreateKey(User, "List\\"s + key));
    for (char const* name : { "zeta", "Alpha", "mid" })
        ASSERT_TRUE(store.WriteValue(User, "List", name, Text(name)));
    EXPECT_EQ(store.SubKeyNames(User, "list"), (std::vector<std::string> { "a", "b", "B2", "C" }));
    EXPECT_EQ(store.ValueNames(User, "LIST"), (std::vector<std::string> { "zeta", "Alpha", "mid" }));
    EXPECT_EQ(store.SubKeyNames(User, "list\\a"), std::vector<std::string> {});
    EXPECT_EQ(store.SubKeyNames(User, "nothing"), std::nullopt);
}

TEST_F(RegistryFolder, KeysAreDeletedOnlyWithoutSubKeysAndTakeTheirValues)
{
    SqliteRegistryStore store(path);
    ASSERT_TRUE(store.WriteValue(User, "Parent\\Child", "v", Text("1")));
    ASSERT_TRUE(store.WriteValue(User, "Parent", "w", Text("2")));

    EXPECT_EQ(store.DeleteKey(User, "parent"), RegistryOutcome::HasSubKeys);
    EXPECT_EQ(store.LastFailure(), Failure::Refused);
    EXPECT_EQ(store.ReadValue(User, "Parent", "w"), Text("2"));
    EXPECT_EQ(store.DeleteKey(User, "Parent\\CHILD"), RegistryOutcome::Done);
    EXPECT_EQ(store.DeleteKey(User, "Parent\\Child"), RegistryOutcome::NotFound);
    EXPECT_EQ(store.DeleteKey(User, "Parent"), RegistryOutcome::Done);
    EXPECT_FALSE(store.KeyExists(User, "Parent"));

    // A key made again under the same name starts without values.
    ASSERT_TRUE(store.CreateKey(User, "Parent\\Child"));
    EXPECT_EQ(store.ValueNames(User, "Parent"), std::vector<std::string> {});
    EXPECT_EQ(store.ValueNames(User, "Parent\\Child"), std::vector<std::string> {});

    EXPECT_EQ(store.DeleteKey(User, ""), RegistryOutcome::Failed) << "a root stays";
    EXPECT_EQ(store.DeleteKey(User, "\\"), RegistryOutcome::Failed);
}

TEST_F(RegistryFolder, ValuesAreDeletedByName)
{
    SqliteRegistryStore store(path);
    ASSERT_TRUE(store.WriteValue(User, "K", "", Text("default")));
    ASSERT_TRUE(store.WriteValue(User, "K", "Named", Text("named")));
    EXPECT_EQ(store.DeleteValue(User, "k", "NAMED"), RegistryOutcome::Done);
    EXPECT_EQ(store.DeleteValue(User, "K", "Named"), RegistryOutcome::NotFound);
    EXPECT_EQ(store.DeleteValue(User, "Other", "Named"), RegistryOutcome::NotFound);
    EXPECT_EQ(store.ValueNames(User, "K"), std::vector<std::string> { "" });
    EXPECT_EQ(store.DeleteValue(User, "K", ""), RegistryOutcome::Done);
    EXPECT_TRUE(store.KeyExists(User, "K"));
}

TEST_F(RegistryFolder, MalformedPathsAndNamesAreRefused)
{
    SqliteRegistryStore store(path);
    std::string const longName(256, 'k');
    for (std::string const& bad : { "\\Leading"s, "a\\\\b"s, "a\\\\"s, "nul\0inside"s, longName, "ok\\" + longName })
        EXPECT_FALSE(store.CreateKey(User, bad)) << bad;
    EXPECT_EQ(store.LastFailure(), Failure::Invalid);
    EXPECT_TRUE(store.CreateKey(User, std::string(255, 'k')));
    EXPECT_TRUE(store.CreateKey(User, "slash/and spaces are names"));
    EXPECT_EQ(store.SubKeyNames(User, ""), (std::vector<std::string> { std::string(255, 'k'), "slash/and spaces are names" }));
    EXPECT_FALSE(store.WriteValue(User, "k", "nul\0name"s, Text("x")));
    EXPECT_FALSE(store.WriteValue(User, "k", std::string(16384, 'n'), Text("x")));
    EXPECT_TRUE(store.WriteValue(User, "k", std::string(16383, 'n'), Text("x")));
}

TEST_F(RegistryFolder, NamesNeverChangeWhatTheStatementsDo)
{
    SqliteRegistryStore store(path);
    std::string const hostile[] = {
        "x'); DROP TABLE keys; --",
        "\"values\"",
        "' OR 1=1 --",
        "%_*?",
    };
    for (auto const& name : hostile) {
        ASSERT_TRUE(store.WriteValue(User, "Hostile\\" + name, name, Text(name))) << name;
        EXPECT_EQ(store.ReadValue(User, "Hostile\\" + name, name), Text(name)) << name;
    }
    EXPECT_EQ(store.SubKeyNames(User, "Hostile")->size(), std::size(hostile));
    // LIKE-style wildcards are plain characters: "%_*?" finds only itself.
    EXPECT_FALSE(store.KeyExists(User, "Hostile\\%%%%"));
    EXPECT_FALSE(store.KeyExists(User, "Hostile\\x"));
}

TEST_F(RegistryFolder, TwoStoresOnOneFileSeeEachOthersWrites)
{
    SqliteRegistryStore first(path);
    SqliteRegistryStore second(path);
    ASSERT_TRUE(first.WriteValue(User, "Shared", "a", Text("1")));
    EXPECT_EQ(second.ReadValue(User, "shared", "A"), Text("1"));
    ASSERT_TRUE(second.WriteValue(User, "Shared", "a", Text("2")));
    EXPECT_EQ(first.ReadValue(User, "Shared", "a"), Text("2"));
    EXPECT_EQ(second.DeleteKey(User, "Shared"), RegistryOutcome::Done);
    EXPECT_FALSE(first.KeyExists(User, "Shared"));
}

std::string Pragma(std::string const& file, char const* pragma)
{
    sqlite3* database = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, pragma, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<char const*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return result;
}

TEST_F(RegistryFolder, TheFileIsInWalModeAndPassesTheIntegrityCheck)
{
    SqliteRegistryStore store(path);
    ASSERT_TRUE(store.WriteValue(User, "k", "v", Text("x")));
    EXPECT_EQ(Pragma(path, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Pragma(path, "PRAGMA user_version"), "1");
    std::string report;
    EXPECT_EQ(store.CheckIntegrity(report), SqliteRegistryStore::Integrity::Sound) << report;
}

TEST_F(RegistryFolder, AStoreFromANewerVersionIsLeftAlone)
{
    {
        SqliteRegistryStore store(path);
        ASSERT_TRUE(store.WriteValue(User, "k", "v", Text("x")));
    }
    Pragma(path, "PRAGMA user_version = 2");
    SqliteRegistryStore store(path);
    EXPECT_EQ(store.ReadValue(User, "k", "v"), std::nullopt);
    EXPECT_FALSE(store.WriteValue(User, "k", "v", Text("y")));
    EXPECT_EQ(store.LastFailure(), Failure::Store);
    EXPECT_NE(store.LastError().find("newer"), std::string::npos) << store.LastError();
}

TEST_F(RegistryFolder, AFileThatIsNoDatabaseFailsEveryCallAndStaysAsItWas)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string const content = "[Settings]\nthis is an INI file, not a registry\n";
    std::ofstream(path) << content;
    SqliteRegistryStore store(path);
    EXPECT_FALSE(store.KeyExists(User, "k"));
    EXPECT_FALSE(store.WriteValue(User, "k", "v", Text("x")));
    EXPECT_EQ(store.LastFailure(), Failure::Store);
    EXPECT_EQ(store.DeleteKey(User, "k"), RegistryOutcome::Failed);
    std::string report;
    EXPECT_NE(store.CheckIntegrity(report), SqliteRegistryStore::Integrity::Sound);
    std::ifstream file(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), content);
}

TEST_F(RegistryFolder, AFolderThatCannotBeMadeIsReported)
{
    std::ofstream(folder / "data") << "a file where the folder should be";
    SqliteRegistryStore store(path);
    EXPECT_FALSE(store.WriteValue(User, "k", "v", Text("x")));
    EXPECT_EQ(store.LastFailure(), Failure::Store);
    EXPECT_NE(store.LastError().find("folder"), std::string::npos) << store.LastError();
}

TEST(SqliteRegistryStoreInMemory, WorksWithoutAnyFile)
{
    SqliteRegistryStore store(SqliteRegistryStore::InMemory);
    EXPECT_FALSE(store.KeyExists(User, "k"));
    ASSERT_TRUE(store.WriteValue(User, "k", "v", Text("x")));
    EXPECT_EQ(store.ReadValue(User, "K", "V"), Text("x"));
    EXPECT_FALSE(std::filesystem::exists(SqliteRegistryStore::InMemory));
}

class ScopedEnvironment {
public:
    explicit ScopedEnvironment(std::map<std::string, std::optional<std::string>> const& values)
    {
        for (auto const& [name, value] : values) {
            char const* old = std::getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
            Set(name, value);
        }
    }
    ~ScopedEnvironment()
    {
        for (auto const& [name, value] : m_saved)
            Set(name, value);
    }

private:
    static void Set(std::string const& name, std::optional<std::string> const& value)
    {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> m_saved;
};

TEST(SqliteRegistryStorePath, ComesFromTheEnvironment)
{
    using Environment = std::map<std::string, std::optional<std::string>>;
    struct Case {
        std::optional<std::string> registry, dataHome, home;
        std::string expected;
    } const cases[] = {
        { "/tmp/mine.sqlite", "/data", "/home/u", "/tmp/mine.sqlite" },
        { "", "/data", "/home/u", "/data/velmora/registry.sqlite" },
        { std::nullopt, "/data", "/home/u", "/data/velmora/registry.sqlite" },
        { std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/velmora/registry.sqlite" },
        { std::nullopt, "relative/data", "/home/u", "/home/u/.local/share/velmora/registry.sqlite" },
        { std::nullopt, "", "/home/u", "/home/u/.local/share/velmora/registry.sqlite" },
        { std::nullopt, std::nullopt, std::nullopt, "" },
    };
    for (auto const& test : cases) {
        ScopedEnvironment environment(Environment { { "VELMORA_REGISTRY", test.registry }, { "XDG_DATA_HOME", test.dataHome }, { "HOME", test.home } });
        EXPECT_EQ(SqliteRegistryStore::DefaultPath(), test.expected);
    }
}

TEST(SqliteRegistryStorePath, NoPlaceFailsEveryCall)
{
    SqliteRegistryStore store("");
    EXPECT_FALSE(store.WriteValue(User, "k", "v", Text("x")));
    EXPECT_EQ(store.LastFailure(), Failure::Store);
    EXPECT_EQ(store.ReadValue(User, "k", "v"), std::nullopt);
}

}
}
