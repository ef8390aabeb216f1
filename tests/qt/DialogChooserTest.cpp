#include "platform/ModuleEntry.h"
#include "platform/qt/FileChoosers.h"
#include "platform/qt/QtUserInterface.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace velmora {
namespace {

using Answer = std::optional<std::optional<std::string>>;

class DialogChooserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ModuleSettings settings { true, "Choosers", "" };
        toolkit = std::make_unique<QtUserInterface>(settings);
    }
    static void TearDownTestSuite() { toolkit.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("inside/deeper")));
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("outside")));
        QFile existing(folder.filePath(QStringLiteral("inside/notes.txt")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }

    std::string Path(char const* name) const { return folder.filePath(QString::fromUtf8(name)).toStdString(); }

    static inline std::unique_ptr<QtUserInterface> toolkit;
    QTemporaryDir folder;
};

TEST_F(DialogChooserTest, FiltersBecomeQtNameFilters)
{
    struct Case {
        std::string filter;
        QStringList expected;
    };
    Case const cases[] = {
        { "", {} },
        { "Text files|*.txt", { "Text files (*.txt)" } },
        { "Pictures|*.bmp;*.png|All files|*.*", { "Pictures (*.bmp *.png)", "All files (*)" } },
        { "Text files (*.txt)|*.txt", { "Text files (*.txt)" } },
        { "Pictures (*.bmp;*.png)|*.bmp;*.png", { "Pictures (*.bmp *.png)" } },
        { "All (*.*)|*.*|", { "All (*)" } },
        { "Scripts| *.vel ; *.txt ", { "Scripts (*.vel *.txt)" } },
        { "No pattern", { "No pattern (*)" } },
        { "|*.log", { "*.log (*.log)" } },
        { "Caf\xE9|*.caf", { QString::fromUtf8("Caf\xC3\xA9 (*.caf)") } },
    };
    for (Case const& test : cases)
        EXPECT_EQ(ChooserNameFilters(test.filter), test.expected) << test.filter;
}

TEST_F(DialogChooserTest, FileChooserAnswersAsAUserWould)
{
    struct Case {
        char const* what;
        std::string initial;
        Answer answer;
        std::optional<std::string> expected;
    };
    Case const cases[] = {
        { "an existing file", Path("inside/notes.txt"), std::optional<std::string>(Path("inside/notes.txt")), Path("inside/notes.txt") },
        { "a file that does not exist yet", "", std::optional<std::string>(Path("outside/new.txt")), Path("outside/new.txt") },
        // A bare name is typed into the dialog, which opened in the initial file's folder.
        { "a name in the initial folder", Path("inside/notes.txt"), std::optional<std::string>("other.txt"), Path("inside/other.txt") },
        { "a name in an initial folder", Path("outside"), std::optional<std::string>("fresh.txt"), Path("outside/fresh.txt") },
        { "cancel", Path("inside/notes.txt"), std::optional<std::string>(), std::nullopt },
        { "a folder is no file", "", std::optional<std::string>(Path("inside")), std::nullopt },
    };
    for (Case const& test : cases) {
        FileChooserRequest request;
        request.title = "Open";
        request.filter = "Text|*.txt|All|*.*";
        request.file = test.initial;
        request.automaticAnswer = test.answer;
        EXPECT_EQ(toolkit->ChooseFile(request), test.expected) << test.what;
    }
}

TEST_F(DialogChooserTest, FolderChooserStaysInsideItsRoot)
{
    struct Case {
        char const* what;
        std::string root;
        Answer answer;
        std::optional<std::string> expected;
    };
    Case const cases[] = {
        { "a folder inside", Path("inside"), std::optional<std::string>(Path("inside/deeper")), Path("inside/deeper") },
        { "the root itself", Path("inside"), std::optional<std::string>(Path("inside")), Path("inside") },
        { "a folder outside", Path("inside"), std::optional<std::string>(Path("outside")), std::nullopt },
        { "a folder named from the root", Path("inside"), std::optional<std::string>("deeper"), Path("inside/deeper") },
        { "a folder that does not exist", Path("inside"), std::optional<std::string>(Path("inside/none")), std::nullopt },
        { "a file is no folder", Path("inside"), std::optional<std::string>(Path("inside/notes.txt")), std::nullopt },
        { "anywhere without a root", "", std::optional<std::string>(Path("outside")), Path("outside") },
        { "cancel", Path("inside"), std::optional<std::string>(), std::nullopt },
    };
    for (Case const& test : cases) {
        FolderChooserRequest request;
        request.title = "Folder";
        request.root = test.root;
        request.automaticAnswer = test.answer;
        EXPECT_EQ(toolkit->ChooseFolder(request), test.expected) << test.what;
    }
}

TEST_F(DialogChooserTest, BusyCursorIsOnOrOff)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    toolkit->SetBusyCursor(true);
    toolkit->SetBusyCursor(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    toolkit->SetBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one normal after two busy restores the cursor";
    toolkit->SetBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    toolkit->SetBusyCursor(true);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    toolkit->SetBusyCursor(false);
}

TEST_F(DialogChooserTest, MousePositionIsThePointers)
{
    for (QPoint point : { QPoint(12, 34), QPoint(300, 5) }) {
        QCursor::setPos(point);
        EXPECT_EQ(toolkit->MousePosition(), std::make_pair(point.x(), point.y()));
    }
}

}
}
