// velmora-reg: the registry store of Velmora scripts, from the shell.

#include "BuildInfo.h"
#include "interp/FixedTexts.h"
#include "velmora-reg/RegistryTool.h"

#include <iostream>

int main(int argumentCount, char** argumentValues)
{
    std::vector<std::string> arguments(argumentValues + 1, argumentValues + argumentCount);
    if (arguments.size() == 1 && arguments.front() == "--version") {
        std::cout << "velmora-reg " << velmora::BuildDescription << "\n"
                  << velmora::CopyrightNotice << "\n" << velmora::LicenceNotice << "\n";
        return velmora::registrytool::ExitSuccess;
    }
    return velmora::registrytool::Run(arguments, std::cout, std::cerr);
}
