#pragma once

namespace velmora {

// The decimal separator of the user's LC_NUMERIC, read without changing the process locale.
char LocaleDecimalSeparator();

}
