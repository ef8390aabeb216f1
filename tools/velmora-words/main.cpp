// Prints the words of the language from the runtime's own tables, one a line as
// "KIND WORD", for the build to write the editor files from.
#include "interp/Commands.h"
#include "interp/FunctionEntry.h"

#include <iostream>
#include <string_view>
#include <vector>

namespace {

void Print(std::string_view kind, std::vector<std::string_view> const& words)
{
    for (std::string_view word : words)
        std::cout << kind << ' ' << word << '\n';
}

}

int main()
{
    Print("command", velmora::CommandWords());
    Print("function", velmora::FunctionNames());
    std::cout.flush();
    return std::cout ? 0 : 1;
}
