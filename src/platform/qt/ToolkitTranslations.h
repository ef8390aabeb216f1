#pragma once

#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace velmora {

// Qt's own texts (the standard buttons of boxes, the file chooser's labels) in the user's
// language, from the translations the system installed for Qt. The translator belongs to
// the application; none when there is no translation for the locale.
QTranslator* LoadToolkitTranslations(QCoreApplication& application, QLocale const& locale);

}
