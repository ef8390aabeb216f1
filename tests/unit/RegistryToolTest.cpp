// velmora-reg's commands against a real store file in a temporary folder.

#include "platform/sqlite/SqliteRegistryStore.h"
#include "velmora-reg/RegistryTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using namespace std::string_literals;
using namespace registrytool;

class RegistryTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-reg-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = (folder / "registry.sqlite").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    struct Result {
        int code;
        std::string out, error;
    };
    Result Run(std::vector<std::string> const& arguments)
    {
        SqliteRegistryStore store(path);
        std::ostringstream out, error;
        int code = registrytool::Run(arguments, store, out, error);
        return { code, out.str(), error.str() };
    }

    std::filesystem::path folder;
    std::string path;
};

TEST(RegistryToolKeys, RootsAreWrittenOutOrShort)
{
    struct Case {
        char const* text;
        std::optional<RegistryRoot> root;
        char const* path;
    } const cases[] = {
        { "HKEY_CURRENT_USER\\Software\\Demo", RegistryRoot::CurrentUser, "Software\\Demo" },
        { "hkcu\\Software", RegistryRoot::CurrentUser, "Software" },
        { "HKLM", RegistryRoot::LocalMachine, "" },
        { "HKLM\\", RegistryRoot::LocalMachine, "" },
        { "HKCR\\.txt\\", RegistryRoot::ClassesRoot, ".txt" },
        { "HKU\\x", RegistryRoot::Users, "x" },
        { "HKCC\\x", RegistryRoot::CurrentConfig, "x" },
        { "HKEY_DYN_DATA\\x", RegistryRoot::DynData, "x" },
        { "HKEY_CURRENT\\x", std::nullopt, "" },
        { "CURUSER\\x", std::nullopt, "" },
        { "Software\\x", std::nullopt, "" },
        { "", std::nullopt, "" },
    };
    for (auto const& test : cases) {
        auto key = ParseKeyName(test.text);
        ASSERT_EQ(key.has_value(), test.root.has_value()) << test.text;
        if (key) {
            EXPECT_EQ(key->root, *test.root) << test.text;
            EXPECT_EQ(key->path, test.path) << test.text;
        }
    }
}

TEST_F(RegistryTool, SetThenGetEachType)
{
    struct Case {
        std::vector<std::string> set;
        std::string shown;
        RegistryValue stored;
    } const cases[] = {
        { { "Text", "hello world" }, "hello world\n", { RegSz, "hello world\0"s } },
        { { "Text", "--type", "sz", "" }, "\n", { RegSz, "\0"s } },
        { { "", "the default" }, "the default\n", { RegSz, "the default\0"s } },
        { { "Path", "--type=expand_sz", "%HOME%/x" }, "%HOME%/x\n", { RegExpandSz, "%HOME%/x\0"s } },
        { { "Count", "--type", "dword", "42" }, "42\n", { RegDword, "\x2a\0\0\0"s } },
        { { "Count", "--type", "DWORD", "0x2A" }, "42\n", { RegDword, "\x2a\0\0\0"s } },
        { { "Count", "--type", "dword", "-1" }, "4294967295\n", { RegDword, "\377\377\377\377"s } },
        { { "Count", "--type", "dword", "4294967295" }, "4294967295\n", { RegDword, "\377\377\377\377"s } },
        { { "Count", "--type", "dword", "-2147483648" }, "2147483648\n", { RegDword, "\0\0\0\200"s } },
        { { "Bytes", "--type", "binary", "01,00,ff" }, "01,00,ff\n", { RegBinary, "\1\0\377"s } },
        { { "Bytes", "--type", "binary", "1 a0 0" }, "01,a0,00\n", { RegBinary, "\1\240\0"s } },
        { { "Bytes", "--type", "binary", "" }, "\n", { RegBinary, "" } },
        { { "List", "--type", "multi_sz", "one", "two words" }, "one\ntwo words\n", { RegMultiSz, "one\0two words\0\0"s } },
        { { "--type", "sz", "Dashes", "--", "--type" }, "--type\n", { RegSz, "--type\0"s } },
    };
    for (auto const& test : cases) {
        std::vector<std::string> set { "set", "HKCU\\Software\\Demo" };
        set.insert(set.end(), test.set.begin(), test.set.end());
        Result written = Run(set);
        ASSERT_EQ(written.code, ExitSuccess) << written.error;
        EXPECT_EQ(written.out, "");
        // The name is the first argument that is not an option.
        std::string name;
        for (std::size_t index = 0; index < test.set.size(); ++index) {
            if (test.set[index] == "--type") {
                ++index;
                continue;
            }
            if (!test.set[index].starts_with("--type=")) {
                name = test.set[index];
                break;
            }
        }
        Result read = Run({ "get", "hkey_current_user\\software\\DEMO", name });
        EXPECT_EQ(read.code, ExitSuccess) << name;
        EXPECT_EQ(read.out, test.shown) << name;
        SqliteRegistryStore store(path);
        EXPECT_EQ(store.ReadValue(RegistryRoot::CurrentUser, "Software\\Demo", name), test.stored) << name;
    }
    EXPECT_EQ(Run({ "get", "HKCU\\Software\\Demo" }).out, "the default\n");
}

TEST_F(RegistryTool, BadCommandLinesAreUsageErrors)
{
    std::vector<std::vector<std::string>> const cases = {
        {},
        { "frobnicate" },
        { "list", "HKCU\\a", "extra" },
        { "get", "Software\\x", "v" },
        { "set", "HKCU\\x", "v" },
        { "set", "HKCU\\x", "v", "--type", "qword", "1" },
        { "set", "HKCU\\x", "v", "--type" },
        { "set", "HKCU\\x", "v", "--type", "dword", "4294967296" },
        { "set", "HKCU\\x", "v", "--type", "dword", "12abc" },
        { "set", "HKCU\\x", "v", "--type", "dword", "" },
        { "set", "HKCU\\x", "v", "--type", "binary", "1,2,zz" },
        { "set", "HKCU\\x", "v", "--type", "binary", "100" },
        { "set", "HKCU\\x", "v", "one", "two" },
        { "set", "HKCU\\x", "v", "--type", "multi_sz", "one", "" },
        { "set", "HKCU\\a\\\\b", "v", "x" },
        { "export", "HKCU\\a", "HKCU\\b" },
        { "check", "now" },
    };
    for (auto const& arguments : cases) {
        Result result = Run(arguments);
        std::string line;
        for (auto const& argument : arguments)
            line += argument + " ";
        EXPECT_EQ(result.code, ExitUsage) << line;
        EXPECT_NE(result.error, "") << line;
        EXPECT_EQ(result.out, "") << line;
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "no usage error writes anything";
}

TEST_F(RegistryTool, HelpDescribesEveryCommand)
{
    Result help = Run({ "--help" });
    EXPECT_EQ(help.code, ExitSuccess);
    for (char const* part : { "list [KEY]", "get KEY [NAME]", "set KEY NAME [--type TYPE]", "delete KEY [NAME]", "export [KEY]", "HKCU", "VELMORA_REGISTRY", "Exit codes" })
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
}

TEST_F(RegistryTool, ListShowsSubKeysThenValues)
{
    ASSERT_EQ(Run({ "set", "HKCU\\App\\Zeta", "x", "1" }).code, ExitSuccess);
    ASSERT_EQ(Run({ "set", "HKCU\\App\\alpha", "x", "1" }).code, ExitSuccess);
    ASSERT_EQ(Run({ "set", "HKCU\\App", "Name", "Velmora" }).code, ExitSuccess);
    ASSERT_EQ(Run({ "set", "HKCU\\App", "", "default" }).code, ExitSuccess);
    ASSERT_EQ(Run({ "set", "HKCU\\App", "Size", "--type", "dword", "7" }).code, ExitSuccess);
    ASSERT_EQ(Run({ "set", "HKCU\\App", "Texts", "--type", "multi_sz", "a", "b" }).code, ExitSuccess);
    Result list = Run({ "list", "HKCU\\app" });
    EXPECT_EQ(list.code, ExitSuccess);
    EXPECT_EQ(list.out,
        "alpha\\\n"
        "Zeta\\\n"
        "Name\tREG_SZ\tVelmora\n"
        "(default)\tREG_SZ\tdefault\n"
        "Size\tREG_DWORD\t7\n"
        "Texts\tREG_MULTI_SZ\ta\\0b\n");
    EXPECT_EQ(Run({ "list", "HKCU" }).out, "App\\\n");
    // Without a key: the roots, whatever the store holds.
    Result roots = Run({ "list" });
    EXPECT_EQ(roots.code, ExitSuccess);
    EXPECT_EQ(roots.out,
        "HKEY_CLASSES_ROOT\\\nHKEY_CURRENT_USER\\\nHKEY_LOCAL_MACHINE\\\nHKEY_USERS\\\nHKEY_CURRENT_CONFIG\\\nHKEY_DYN_DATA\\\n");
    Result missing = Run({ "list", "HKCU\\Nothing" });
    EXPECT_EQ(missing.code, ExitNotFound);
    EXPECT_NE(missing.error.find("no such key"), std::string::npos) << missing.error;
}

TEST_F(RegistryTool, MissingThingsAreExitCodeOne)
{
    EXPECT_EQ(Run({ "get", "HKCU\\App", "v" }).code, ExitNotFound) << "before the store exists";
    EXPECT_EQ(Run({ "delete", "HKCU\\App" }).code, ExitNotFound);
    EXPECT_EQ(Run({ "export", "HKCU\\App" }).code, ExitNotFound);
    EXPECT_EQ(Run({ "check" }).code, ExitNotFound);
    EXPECT_FALSE(std::filesystem::exists(path)) << "reading makes no store";
    ASSERT_EQ(Run({ "set", "HKCU\\App", "v", "1" }).code, ExitSuccess);
    Result value = Run({ "get", "HKCU\\App", "w" });
    EXPECT_EQ(value.code, ExitNotFound);
    EXPECT_NE(value.error.find("no value w in HKCU\\App"), std::string::npos) << value.error;
    EXPECT_EQ(Run({ "get", "HKCU\\Other", "v" }).code, ExitNotFound);
    EXPECT_EQ(Run({ "delete", "HKCU\\App", "w" }).code, ExitNotFound);
    EXPECT_EQ(Run({ "check" }).out, "ok\n");
}

TEST_F(RegistryTool, DeleteRemovesValuesAndKeysWithoutSubKeys)
{
    ASSERT_EQ(Run({ "set", "HKCU\\App\\Child", "v", "1" }).code, ExitSuccess);
    ASSERT_EQ(Run({ "set", "HKCU\\App", "v", "1" }).code, ExitSuccess);
    Result refused = Run({ "delete", "HKCU\\App" });
    EXPECT_EQ(refused.code, ExitNotFound);
    EXPECT_NE(refused.error.find("has sub-keys"), std::string::npos) << refused.error;
    EXPECT_EQ(Run({ "delete", "HKCU\\App", "V" }).code, ExitSuccess);
    EXPECT_EQ(Run({ "get", "HKCU\\App", "v" }).code, ExitNotFound);
    EXPECT_EQ(Run({ "delete", "HKCU\\app\\child" }).code, ExitSuccess);
    EXPECT_EQ(Run({ "delete", "HKCU\\App" }).code, ExitSuccess);
    EXPECT_EQ(Run({ "list", "HKCU" }).out, "");
    EXPECT_EQ(Run({ "delete", "HKCU" }).code, ExitUsage) << "a root is not deleted";
}

TEST_F(RegistryTool, ExportWritesTheRegFormat)
{
    ASSERT_EQ(Run({ "set", "HKCU\\Software\\Demo", "Name", "say \"hi\" \\ bye" }).code, ExitSuccess);
    ASSERT_EQ(Run({ "set", "HKCU\\Software\\Demo", "", "default" }).code, ExitSuccess);
    ASSERT_EQ(Run({ "set", "HKCU\\Software\\Demo", "Count", "--type", "dword", "42" }).code, ExitSuccess);
    ASSERT_EQ(Run({ "set", "HKCU\\Software\\Demo", "Bytes", "--type", "binary", "01,00,ff" }).code, ExitSuccess);
    ASSERT_EQ(Run({ "set", "HKCU\\Software\\Demo", "Path", "--type", "expand_sz", "%A%" }).code, ExitSuccess);
    ASSERT_EQ(Run({ "set", "HKCU\\Software\\Demo", "List", "--type", "multi_sz", "a", "é" }).code, ExitSuccess);
    ASSERT_EQ(Run({ "set", "HKCU\\Software\\Demo", "Lines", "one\ntwo" }).code, ExitSuccess);
    ASSERT_EQ(Run({ "set", "HKCU\\Software\\Demo\\Sub", "Café", "naïve" }).code, ExitSuccess);
    ASSERT_EQ(Run({ "set", "HKLM\\Other", "x", "1" }).code, ExitSuccess);
    {
        SqliteRegistryStore store(path);
        ASSERT_TRUE(store.WriteValue(RegistryRoot::CurrentUser, "Software\\Demo\\Sub", "Latin", { RegSz, "caf\xe9\0"s }));
        ASSERT_TRUE(store.WriteValue(RegistryRoot::CurrentUser, "Software\\Demo\\Sub", "Q", { RegQword, "\1\0\0\0\0\0\0\0"s }));
    }
    std::string const demo =
        "[HKEY_CURRENT_USER\\Software\\Demo]\n"
        "\"Name\"=\"say \\\"hi\\\" \\\\ bye\"\n"
        "@=\"default\"\n"
        "\"Count\"=dword:0000002a\n"
        "\"Bytes\"=hex:01,00,ff\n"
        "\"Path\"=hex(2):25,00,41,00,25,00,00,00\n"
        "\"List\"=hex(7):61,00,00,00,e9,00,00,00,00,00\n"
        "\"Lines\"=hex(1):6f,00,6e,00,65,00,0a,00,74,00,77,00,6f,00,00,00\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Demo\\Sub]\n"
        "\"Café\"=\"naïve\"\n"
        "\"Latin\"=\"café\"\n"
        "\"Q\"=hex(b):01,00,00,00,00,00,00,00\n"
        "\n";
    Result key = Run({ "export", "HKCU\\software\\demo" });
    EXPECT_EQ(key.code, ExitSuccess) << key.error;
    EXPECT_EQ(key.out, "Windows Registry Editor Version 5.00\n\n" + demo);

    Result all = Run({ "export" });
    EXPECT_EQ(all.code, ExitSuccess);
    EXPECT_EQ(all.out,
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Software]\n\n"
        + demo
        + "[HKEY_LOCAL_MACHINE\\Other]\n\"x\"=\"1\"\n\n");
    EXPECT_EQ(Run({ "export", "HKU" }).out, "Windows Registry Editor Version 5.00\n\n[HKEY_USERS]\n\n");
}

// Every value makes exactly one line, whatever its name holds.
TEST_F(RegistryTool, ExportEscapesLineBreaksInValueNames)
{
    {
        SqliteRegistryStore store(path);
        ASSERT_TRUE(store.WriteValue(RegistryRoot::CurrentUser, "K", "a\rb", { RegSz, "1\0"s }));
        ASSERT_TRUE(store.WriteValue(RegistryRoot::CurrentUser, "K", "c\nd", { RegSz, "2\0"s }));
        ASSERT_TRUE(store.WriteValue(RegistryRoot::CurrentUser, "K", "e\\r", { RegSz, "3\0"s }));
    }
    Result exported = Run({ "export", "HKCU\\K" });
    EXPECT_EQ(exported.code, ExitSuccess) << exported.error;
    EXPECT_EQ(exported.out,
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\K]\n"
        "\"a\\rb\"=\"1\"\n"
        "\"c\\nd\"=\"2\"\n"
        "\"e\\\\r\"=\"3\"\n"
        "\n");
    EXPECT_EQ(exported.out.find('\r'), std::string::npos);
}

TEST_F(RegistryTool, ExportOfAStoreNotMadeYetIsJustTheHeader)
{
    Result all = Run({ "export" });
    EXPECT_EQ(all.code, ExitSuccess);
    EXPECT_EQ(all.out, "Windows Registry Editor Version 5.00\n\n");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RegistryTool, AStoreThatCannotBeReadIsExitCodeThree)
{
    std::filesystem::create_directories(folder / "registry.sqlite");
    for (std::vector<std::string> const& arguments : std::vector<std::vector<std::string>> { { "set", "HKCU\\a", "v", "1" }, { "get", "HKCU\\a", "v" }, { "list", "HKCU" } }) {
        Result result = Run(arguments);
        EXPECT_EQ(result.code, ExitStoreError) << arguments.front();
        EXPECT_NE(result.error.find("registry.sqlite"), std::string::npos) << result.error;
    }
}

}
}
