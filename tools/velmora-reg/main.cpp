// velmora-reg: the registry store of Velmora scripts, from the shell.

#include "velmora-reg/RegistryTool.h"

#include <iostream>

int main(int argumentCount, char** argumentValues)
{
    std::vector<std::string> arguments(argumentValues + 1, argumentValues + argumentCount);
    return velmora::registrytool::Run(arguments, std::cout, std::cerr);
}
