#pragma once

#include "platform/RegionalSettings.h"

namespace velmora {

// The user's LC_TIME conventions, read without changing the process locale.
RegionalSettings LocaleRegionalSettings();

}
