// Prints the words of the language from the runtime's own tables, one a line, for the
// build to write the editor files and the language's manual page from:
//   command WORD
//   function WORD
//   subcommand COMMAND ARGUMENT WORD   (ARGUMENT: which of the command's arguments holds it)
//   error CODE MEANING                 (the run-time error codes and what they mean)
#include "interp/Commands.h"
#include "interp/ErrorCodes.h"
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

void PrintSubCommands(std::vector<velmora::SubCommandGroup> const& groups)
{
    for (velmora::SubCommandGroup const& group : groups) {
        for (std::string_view word : group.words.words)
            std::cout << "subcommand " << group.command << ' ' << group.argument << ' ' << word << '\n';
    }
}

}

int main()
{
    Print("command", velmora::AllCommands());
    Print("function", velmora::AllFunctions());
    PrintSubCommands(velmora::AllSubCommands());
    for (velmora::ErrorMeaning const& error : velmora::ErrorMeanings)
        std::cout << "error " << error.code << ' ' << error.meaning << '\n';
    std::cout.flush();
    return std::cout ? 0 : 1;
}
