#pragma once

#include "platform/RegistryStore.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class SqliteRegistryStore;

namespace registrytool {

enum ExitCode {
    ExitSuccess = 0,
    ExitNotFound = 1,  // no such key or value, or the store refused (a key with sub-keys)
    ExitUsage = 2,
    ExitStoreError = 3,  // the store could not be opened, read or written
};

struct KeyName {
    RegistryRoot root;
    std::string path;  // below the root, without a trailing "\"
};

// ROOT\path, the root written out (HKEY_CURRENT_USER) or short (HKCU), in any case.
std::optional<KeyName> ParseKeyName(std::string_view text);

std::string_view UsageText();

// Runs one command line (the arguments after the program name); returns the exit code.
int Run(std::vector<std::string> const& arguments, std::ostream& out, std::ostream& error);
// The same against a given store (tests).
int Run(std::vector<std::string> const& arguments, SqliteRegistryStore& store, std::ostream& out, std::ostream& error);

}

}
