#include "DialogWindowFixture.h"
#include "platform/qt/ScriptMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>

namespace velmora {

class ScriptMessageBoxTest : public DialogWindowFixture { };

// A box keeps to the screen and its caption: a text of many lines scrolls with the buttons
// on the screen, and a short text under a long caption still shows the whole caption.
TEST_F(ScriptMessageBoxTest, TallTextScrollsAndLongCaptionsFit)
{
    QRect screen = QApplication::primaryScreen()->availableGeometry();
    std::string lines;
    for (int line = 0; line < 300; ++line)
        lines += "line " + std::to_string(line) + "\r\n";
    std::string caption(40, 'W');
    struct Case {
        std::string caption;
        std::string text;
    };
    for (Case const& test : { Case { "Tall", lines }, Case { caption, "Short." } }) {
        MessageBoxRequest request;
        request.caption = test.caption;
        request.text = test.text;
        request.buttons = { 1, 2 };
        ScriptMessageBox box(request);
        box.show();
        QApplication::processEvents();
        EXPECT_LE(box.frameGeometry().height(), screen.height()) << test.caption;
        QAbstractButton* ok = box.ButtonForAnswer(1);
        ASSERT_NE(ok, nullptr);
        QRect button(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        EXPECT_TRUE(screen.contains(button)) << test.caption;
        // A window manager draws the caption bold, beside up to three buttons.
        QFont captionFont = QApplication::font("QMdiSubWindowTitleBar");
        captionFont.setBold(true);
        int captionWidth = QFontMetrics(captionFont).horizontalAdvance(QString::fromStdString(test.caption)) + 3 * 30;
        EXPECT_GE(box.width(), std::min(captionWidth, screen.width())) << test.caption;
        box.close();
    }
}

}
