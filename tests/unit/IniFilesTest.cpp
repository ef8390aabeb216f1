#include "TestRuntime.h"

#include "interp/Commands.h"
#include "interp/ErrorCodes.h"
#include "interp/Scanner.h"
#include "settings/IniFiles.h"
#include "settings/IniState.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using testing::TestRuntime;

// The row as the command tables hold it, looked up by its word.
CommandEntry const& IniFile = *FindCommand("INIFILE");
constexpr char const* DefaultIni = "/scripts/QZ16.INI";

// A runtime as the reset leaves it for the script /scripts/demo.vel.
struct IniTest : TestRuntime {
    IniTest()
    {
        IniStateOf(runtime).fileName = DefaultIni;
        IniStateOf(runtime).sectionPrefix = "Program\\demo";
        IniStateOf(runtime).defaultInUse = true;
    }

    void Command(std::string line)
    {
        SetLine(std::move(line), 8);
        IniFileCommand(runtime, IniFile);
    }

    // The text a function call in a command argument expands to.
    std::string Expand(std::string call)
    {
        SetLine("CMD " + std::move(call), 4);
        return NextArgument(runtime);
    }
};

TEST(IniFile, BeforeOpenWritesIntoThePrefixedSectionsOfTheDefaultFile)
{
    IniTest test;
    test.Command("INIFILE WRITE,,Colour,Red");
    test.Command("INIFILE WRITE,Window,Left,10");
    EXPECT_EQ(test.fileSystem.files[DefaultIni], "[Program\\demo\\Default]\nColour=Red\n[Program\\demo\\Window]\nLeft=10\n");
    EXPECT_EQ(test.Expand("@INIREAD(,Colour)"), "Red");
    EXPECT_EQ(test.Expand("@INIREAD(Default,colour)"), "Red");
    EXPECT_EQ(test.Expand("@INIREAD(window,LEFT,0)"), "10");
    EXPECT_EQ(test.runtime.ErrorCode, ErrorNone);
}

TEST(IniFile, AnEmptyPrefixStillGetsItsBackslash)
{
    IniTest test;
    IniStateOf(test.runtime).sectionPrefix = "Program\\";
    test.Command("INIFILE WRITE,,k,v");
    EXPECT_EQ(test.fileSystem.files[DefaultIni], "[Program\\\\Default]\nk=v\n");
}

TEST(IniFile, AfterOpenSectionsAreUsedAsGiven)
{
    IniTest test;
    test.fileSystem.files["/data/my.ini"] = "[Default]\nColour=Blue\nSize=3\n";
    test.Command("INIFILE OPEN,/data/my.ini");
    EXPECT_EQ(IniStateOf(test.runtime).fileName, "/data/my.ini");
    EXPECT_FALSE(IniStateOf(test.runtime).defaultInUse);
    test.Command("INIFILE WRITE,,Colour,Red");
    EXPECT_EQ(test.fileSystem.files["/data/my.ini"], "[Default]\nColour=Red\nSize=3\n");
    EXPECT_EQ(test.Expand("@INIREAD(,Size)"), "3");
    EXPECT_FALSE(test.fileSystem.files.contains(DefaultIni));
}

TEST(IniFile, ANameWithoutAFolderLivesInTheSettingsFolderMadeOnWrite)
{
    IniTest test;
    test.Command("INIFILE OPEN,my.ini");
    EXPECT_EQ(test.Expand("@INIREAD(S,k,none)"), "none");
    EXPECT_TRUE(test.fileSystem.folders.empty()) << "a read makes no folder";
    test.Command("INIFILE WRITE,S,k,v");
    EXPECT_EQ(test.fileSystem.folders, std::set<std::string> { "/home/user/.config/velmora" });
    EXPECT_EQ(test.fileSystem.files["/home/user/.config/velmora/my.ini"], "[S]\nk=v\n");
    EXPECT_FALSE(test.fileSystem.files.contains("my.ini"));
    EXPECT_EQ(test.Expand("@INIREAD(S,k,none)"), "v");
}

TEST(IniFile, ResolvesNamesByWhetherTheyHaveAFolder)
{
    testing::MemoryFileSystem files;
    struct PathCase {
        char const* name;
        char const* path;
    };
    for (PathCase const& test : {
             PathCase { "my.ini", "/home/user/.config/velmora/my.ini" },
             { "C:\\data\\my.ini", "/home/user/.config/velmora/C:\\data\\my.ini" },
             { "sub/my.ini", "sub/my.ini" },
             { "./my.ini", "./my.ini" },
             { "/etc/my.ini", "/etc/my.ini" },
         })
        EXPECT_EQ(IniFilePath(files, test.name), test.path) << test.name;
    files.settingsFolder.clear();
    EXPECT_EQ(IniFilePath(files, "my.ini"), "my.ini");
}

TEST(IniFile, AnEmptyValueKeepsTheKey)
{
    IniTest test;
    test.Command("INIFILE OPEN,/data/my.ini");
    test.Command("INIFILE WRITE,S,k,v");
    test.Command("INIFILE W,S,k");
    EXPECT_EQ(test.fileSystem.files["/data/my.ini"], "[S]\nk=\n");
    EXPECT_EQ(test.Expand("@INIREAD(S,k,gone)"), "");
}

TEST(IniFile, MalformedUseSetsTheErrorAndChangesNothing)
{
    struct ErrorCase {
        char const* line;
        std::int32_t error;
    };
    for (ErrorCase const& test : {
             ErrorCase { "INIFILE", ErrorRequiredArgumentMissing },
             { "INIFILE ,x", ErrorRequiredArgumentMissing },
             { "INIFILE OPEN", ErrorRequiredArgumentMissing },
             { "INIFILE OPEN,", ErrorRequiredArgumentMissing },
             { "INIFILE WRITE,S", ErrorRequiredArgumentMissing },
             { "INIFILE WRITE,S,,v", ErrorRequiredArgumentMissing },
             { "INIFILE WRITE,S,@NOSUCH(),v", ErrorUnknownFunction },
             { "INIFILE E,S,k,v", ErrorUnknownSubCommand },
             { "INIFILE PEN,/x.ini", ErrorUnknownSubCommand },
             { "INIFILE OPENX,/x.ini", ErrorUnknownSubCommand },
             { "INIFILE READ,S,k", ErrorUnknownSubCommand },
         }) {
        IniTest ini;
        ini.Command(test.line);
        EXPECT_EQ(ini.runtime.ErrorCode, test.error) << test.line;
        EXPECT_TRUE(ini.fileSystem.files.empty()) << test.line;
        EXPECT_EQ(IniStateOf(ini.runtime).fileName, DefaultIni) << test.line;
        EXPECT_TRUE(IniStateOf(ini.runtime).defaultInUse) << test.line;
    }
}

TEST(IniFile, ShortenedWordsByTheKeywordRule)
{
    IniTest test;
    test.Command("INIFILE w,S,k,v");
    EXPECT_EQ(test.fileSystem.files[DefaultIni], "[Program\\demo\\S]\nk=v\n");
    test.Command("INIFILE o,/data/other.ini");
    EXPECT_EQ(IniStateOf(test.runtime).fileName, "/data/other.ini");
    EXPECT_EQ(test.runtime.ErrorCode, ErrorNone);
}

TEST(IniRead, DefaultsAndTheEmptyKeyError)
{
    IniTest test;
    test.fileSystem.files[DefaultIni] = "[Program\\demo\\Sect]\nKey=value\n[Sect]\nOther=x\n";
    struct ReadCase {
        char const* call;
        char const* result;
    };
    for (ReadCase const& read : {
             ReadCase { "@INIREAD(Sect,Key,none)", "value" },
             { "@INIREAD(Sect,Missing,none)", "none" },
             { "@INIREAD(Sect,Missing)", "" },
             { "@INIREAD(Nosuch,Key,none)", "none" },
             { "@INIREAD(Sect,Other,none)", "none" },
         }) {
        EXPECT_EQ(test.Expand(read.call), read.result) << read.call;
        EXPECT_EQ(test.runtime.ErrorCode, ErrorNone) << read.call;
    }
    IniStateOf(test.runtime).fileName = "/nowhere/none.ini";
    EXPECT_EQ(test.Expand("@INIREAD(Sect,Key,no file)"), "no file");

    for (char const* call : { "@INIREAD(Sect,,x)", "@INIREAD()" }) {
        IniTest empty;
        empty.fileSystem.files[DefaultIni] = "[Program\\demo\\Sect]\n=x\n";
        EXPECT_EQ(empty.Expand(call), "") << call;
        EXPECT_EQ(empty.runtime.ErrorCode, ErrorFunctionArgumentMissing) << call;
    }
}

TEST(IniRead, TheDefaultTextIsNotCut)
{
    IniTest test;
    std::string longDefault(400, 'd');
    EXPECT_EQ(test.Expand("@INIREAD(S,k," + longDefault + ")"), longDefault);
    test.fileSystem.files[DefaultIni] = "[Program\\demo\\S]\nk=" + std::string(400, 'v') + "\n";
    EXPECT_EQ(test.Expand("@INIREAD(S,k,x)"), std::string(255, 'v'));
}

TEST(IniFile, ReadsAndDoneWritesKeepTheSuccessFlagARefusedWriteClearsIt)
{
    for (bool flag : { false, true }) {
        for (bool refuse : { false, true }) {
            IniTest test;
            test.fileSystem.refuseWrites = refuse;
            test.runtime.SuccessFlag = flag;
            test.Command("INIFILE WRITE,S,k,v");
            EXPECT_EQ(test.fileSystem.files.contains(DefaultIni), !refuse);
            EXPECT_EQ(test.runtime.SuccessFlag, flag && !refuse);
            test.runtime.SuccessFlag = flag;
            test.Expand("@INIREAD(S,k,x)");
            test.Expand("@INIREAD(S,missing,x)");
            EXPECT_EQ(test.runtime.SuccessFlag, flag);
            EXPECT_EQ(test.runtime.ErrorCode, ErrorNone);
        }
    }
}

TEST(IniFile, ANameThatCannotBeReadBackIsRefused)
{
    for (char const* write : { "INIFILE WRITE,S,a=b,v", "INIFILE WRITE,S,;a,v", "INIFILE WRITE,a]b,k,v", "INIFILE WRITE,S,[k,v" }) {
        IniTest test;
        test.fileSystem.files[DefaultIni] = "[Program\\demo\\S]\nk=1\n";
        test.runtime.SuccessFlag = true;
        test.Command(write);
        EXPECT_FALSE(test.runtime.SuccessFlag) << write;
        EXPECT_EQ(test.runtime.ErrorCode, ErrorNone) << write;
        EXPECT_EQ(test.fileSystem.files[DefaultIni], "[Program\\demo\\S]\nk=1\n") << write;
    }
}

TEST(IniFile, ARefusedWriteLeavesTheOldFile)
{
    IniTest test;
    test.fileSystem.files[DefaultIni] = "[Program\\demo\\S]\nk=old\n";
    test.fileSystem.refuseWrites = true;
    test.Command("INIFILE WRITE,S,k,new");
    EXPECT_EQ(test.fileSystem.files[DefaultIni], "[Program\\demo\\S]\nk=old\n");
    EXPECT_EQ(test.Expand("@INIREAD(S,k)"), "old");
}

}
}
