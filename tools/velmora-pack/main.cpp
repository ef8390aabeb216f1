// velmora-pack: turns a script into a stand-alone program.

#include "velmora-pack/PackTool.h"

#include <filesystem>
#include <iostream>

int main(int argumentCount, char** argumentValues)
{
    std::vector<std::string> arguments(argumentValues + 1, argumentValues + argumentCount);
    std::error_code error;
    std::string ownPath = std::filesystem::read_symlink("/proc/self/exe", error).string();
    return velmora::packtool::Run(arguments, ownPath, std::cout, std::cerr);
}
