#pragma once

#include <string>
#include "interp/TableWords.h"

namespace velmora {

class FileSystem;
class Runtime;
struct CommandEntry;
struct FunctionEntry;

// INIFILE OPEN, file / INIFILE WRITE, section, key, value
void IniFileCommand(Runtime& runtime, CommandEntry const& command);
// The sub-command words, for tools that read scripts.
TableWords IniFileSubCommandWords();
// @INIREAD(section, key, default)
void IniReadFunction(Runtime& runtime, FunctionEntry const& function);

// Where an INI name points: a name without a folder lives in the user's settings folder,
// any other name is used as given.
std::string IniFilePath(FileSystem& fileSystem, std::string const& name);

}
