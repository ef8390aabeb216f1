#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace velmora {

class AppendingFile;
class Console;
class Runtime;

// Writes each line the main loop runs: its number and text, the text after expansion when
// that differs, and the error code the line set. Lines run inside a GOSUB are indented two
// blanks per open call.
class LineTrace {
public:
    // Without a file the trace goes to the console's error channel.
    LineTrace(Console& console, std::unique_ptr<AppendingFile> file);
    ~LineTrace();

    void Before(Runtime const& runtime, int line);
    void After(Runtime const& runtime, int line, bool expanded);

private:
    void Write(std::string const& text);
    std::string Prefix(int line) const;

    Console& m_console;
    std::unique_ptr<AppendingFile> m_file;
    int m_depth { 0 };
};

}
