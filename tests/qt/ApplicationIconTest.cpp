#include "platform/ModuleEntry.h"
#include "platform/qt/ApplicationIcon.h"
#include "platform/qt/QtUserInterface.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace velmora {
namespace {

QRgb CentrePixel(QIcon const& icon)
{
    QImage image = icon.pixmap(QSize(32, 32)).toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

class ApplicationIconTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ModuleSettings settings { true, "Icons", "" };
        toolkit = std::make_unique<QtUserInterface>(settings);
    }
    static void TearDownTestSuite() { toolkit.reset(); }

    std::string Path(char const* name) const { return folder.filePath(name).toStdString(); }

    static std::unique_ptr<QtUserInterface> toolkit;
    QTemporaryDir folder;
};

std::unique_ptr<QtUserInterface> ApplicationIconTest::toolkit;

TEST_F(ApplicationIconTest, ImageFilesOfEachKindBecomeTheIcon)
{
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(Path("red.png"))));
    QImage blue(32, 32, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(QString::fromStdString(Path("blue.ico"))));
    QFile svg(QString::fromStdString(Path("green.svg")));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'><rect width='32' height='32' fill='#00ff00'/></svg>");
    svg.close();

    EXPECT_EQ(CentrePixel(LoadApplicationIcon(Path("red.png"))), qRgb(255, 0, 0));
    EXPECT_EQ(CentrePixel(LoadApplicationIcon(Path("blue.ico"))), qRgb(0, 0, 255));
    EXPECT_EQ(CentrePixel(LoadApplicationIcon(Path("green.svg"))), qRgb(0, 255, 0));

    toolkit->SetApplicationIcon(Path("red.png"));
    EXPECT_EQ(CentrePixel(QApplication::windowIcon()), qRgb(255, 0, 0));
}

TEST_F(ApplicationIconTest, NoPathOrNoImageGivesTheBuiltInIcon)
{
    QFile text(QString::fromStdString(Path("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an image");
    text.close();
    QImage builtin = BuiltinApplicationIcon().pixmap(QSize(32, 32)).toImage();
    ASSERT_FALSE(builtin.isNull());
    for (std::string const& path : { std::string(), Path("notes.png"), Path("missing.png") })
        EXPECT_EQ(LoadApplicationIcon(path).pixmap(QSize(32, 32)).toImage(), builtin) << path;
    toolkit->SetApplicationIcon("");
    EXPECT_EQ(QApplication::windowIcon().pixmap(QSize(32, 32)).toImage(), builtin);
}

}
}

int main(int argumentCount, char** argumentValues)
{
    ::testing::InitGoogleTest(&argumentCount, argumentValues);
    return RUN_ALL_TESTS();
}
