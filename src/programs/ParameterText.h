#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The longest parameter text a start hands on; the rest is cut off.
inline constexpr std::size_t MaximumParameterText = 1024;

// Splits a parameter text into arguments as a Windows C runtime splits its command line:
// blanks and tabs separate; a double quote starts or ends a quoted run; "" inside a run
// is one literal quote; 2n backslashes before a quote give n and the quote acts, 2n+1
// give n and a literal quote; other backslashes stay as they are.
std::vector<std::string> SplitParameterText(std::string_view text);

struct RunCommandLine {
    std::string program;
    std::string parameters;
};

// Splits a RUN command line into the program (its quotes removed) and the parameter text
// (its quotes kept, at most MaximumParameterText bytes).
RunCommandLine SplitRunCommandLine(std::string_view text);

}
