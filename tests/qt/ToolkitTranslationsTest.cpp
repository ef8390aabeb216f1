#include "platform/qt/ToolkitTranslations.h"
#include "DialogWindowFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace velmora {

class ToolkitTranslationsTest : public DialogWindowFixture { };

// The standard buttons of a box speak the user's language; a locale Qt has no texts for
// keeps Qt's English ones.
TEST_F(ToolkitTranslationsTest, StandardButtonsSpeakTheUsersLanguage)
{
    struct Case {
        QLocale locale;
        bool loaded;
        char const* cancel;
    };
    Case const cases[] = {
        { QLocale(QLocale::German, QLocale::Germany), true, "Abbrechen" },
        { QLocale(QLocale::French, QLocale::France), true, "Annuler" },
        { QLocale::c(), false, "Cancel" },
    };
    for (Case const& test : cases) {
        QTranslator* translator = LoadToolkitTranslations(*QCoreApplication::instance(), test.locale);
        EXPECT_EQ(translator != nullptr, test.loaded) << test.cancel;
        {
            QMessageBox box;
            QPushButton* cancel = box.addButton(QMessageBox::Cancel);
            EXPECT_EQ(cancel->text().remove(QLatin1Char('&')), QString::fromUtf8(test.cancel));
        }
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
}

}
