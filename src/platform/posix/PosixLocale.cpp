#include "platform/posix/PosixLocale.h"

#include <langinfo.h>
#include <locale.h>

namespace velmora {

char LocaleDecimalSeparator()
{
    locale_t locale = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return '.';
    char const* radix = ::nl_langinfo_l(RADIXCHAR, locale);
    char separator = (radix && radix[0] && !radix[1]) ? radix[0] : '.';
    ::freelocale(locale);
    return separator;
}

}
