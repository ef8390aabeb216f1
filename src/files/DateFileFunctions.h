#pragma once

namespace velmora {

class Runtime;
struct FunctionEntry;

void DateTimeFunction(Runtime& runtime, FunctionEntry const& function);
void FileFunction(Runtime& runtime, FunctionEntry const& function);
// NAME, PATH and EXT; the operation tells them apart.
void FileNamePartFunction(Runtime& runtime, FunctionEntry const& function);
void ShortNameFunction(Runtime& runtime, FunctionEntry const& function);
void CurrentDirectoryFunction(Runtime& runtime, FunctionEntry const& function);
void WindowsDirectoryFunction(Runtime& runtime, FunctionEntry const& function);

enum FileNamePart { PartName, PartPath, PartExtension };

}
