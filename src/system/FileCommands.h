#pragma once

#include <string>

namespace velmora {

class Runtime;
struct CommandEntry;
struct FunctionEntry;

void FileCommand(Runtime& runtime, CommandEntry const& command);
void DirectoryCommand(Runtime& runtime, CommandEntry const& command);
void VolumeInformationFunction(Runtime& runtime, FunctionEntry const& function);

// Creates the folder and every missing parent; fails when the folder exists already.
bool CreateDirectoryPath(Runtime& runtime, std::string const& path);

}
