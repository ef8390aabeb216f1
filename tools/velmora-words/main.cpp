// Prints the words of the language from the runtime's own tables, one a line as
// "KIND WORD", for the build to write the editor files from.
#include "interp/Commands.h"
#include "interp/FunctionEntry.h"

#include <iostream>
#include <string_view>
#include <vector>

namespace {

template<typename Entry>
void Print(std::string_view kind, std::vector<Entry const*> const& rows)
{
    for (Entry const* row : rows)
        std::cout << kind << ' ' << row->name << '\n';
}

}

int main()
{
    Print("command", velmora::AllCommands());
    Print("function", velmora::AllFunctions());
    std::cout.flush();
    return std::cout ? 0 : 1;
}
