#pragma once

#include <string>
#include "interp/TableWords.h"

namespace velmora {

class Runtime;
struct CommandEntry;
struct FunctionEntry;

void FileCommand(Runtime& runtime, CommandEntry const& command);
void DirectoryCommand(Runtime& runtime, CommandEntry const& command);
// The words FILE and DIRECTORY take, for tools that read scripts.
TableWords FileSubCommandWords();
TableWords DirectorySubCommandWords();
void VolumeInformationFunction(Runtime& runtime, FunctionEntry const& function);

// Creates the folder and every missing parent; fails when the folder exists already.
bool CreateDirectoryPath(Runtime& runtime, std::string const& path);

}
