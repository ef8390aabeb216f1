#pragma once

namespace velmora {

class Runtime;
struct FunctionEntry;

// @VERINFO(file,letters): the executable type and version strings of a file.
void VersionInformationFunction(Runtime& runtime, FunctionEntry const& function);

}
