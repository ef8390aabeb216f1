#pragma once

namespace velmora {

class Runtime;
struct FunctionEntry;

void DialogTextFunction(Runtime& runtime, FunctionEntry const& entry);
void FileChooserFunction(Runtime& runtime, FunctionEntry const& entry);
void FolderChooserFunction(Runtime& runtime, FunctionEntry const& entry);
void LastClickFunction(Runtime& runtime, FunctionEntry const& entry);
void MousePositionFunction(Runtime& runtime, FunctionEntry const& entry);

}
