#include "boxes/HelpFiles.h"

#include "interp/ErrorCodes.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "platform/FileSystem.h"
#include "platform/Ports.h"
#include "platform/ProgramStarter.h"
#include "robot/BoxAutomation.h"

#include <array>

namespace velmora {

namespace {

constexpr char ContextMark = '=';
constexpr std::string_view KeywordJump = "JK";
constexpr std::string_view ContextJump = "JI";
constexpr std::string_view FileScheme = "file://";

// Files whose topics a browser finds by their fragment.
constexpr std::array<std::string_view, 4> HypertextExtensions { ".html", ".htm", ".xhtml", ".shtml" };

bool IsHypertext(std::string_view path)
{
    for (std::string_view extension : HypertextExtensions) {
        if (path.size() > extension.size() && EqualIgnoringCase(path.substr(path.size() - extension.size()), extension))
            return true;
    }
    return false;
}

bool UnreservedInAddress(unsigned char character, bool slashAllowed)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') || (character >= '0' && character <= '9')
        || character == '-' || character == '.' || character == '_' || character == '~' || (slashAllowed && character == '/');
}

// Every byte that could end or change the address is written as %XX.
std::string PercentEncoded(std::string_view text, bool slashAllowed)
{
    constexpr char Digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (char byte : text) {
        auto character = static_cast<unsigned char>(byte);
        if (UnreservedInAddress(character, slashAllowed)) {
            encoded += byte;
        } else {
            encoded += '%';
            encoded += Digits[character >> 4];
            encoded += Digits[character & 0xF];
        }
    }
    return encoded;
}

}

std::string HelpMacro(std::string_view file, std::string_view topic)
{
    bool context = !topic.empty() && topic.front() == ContextMark;
    if (context)
        topic.remove_prefix(1);
    std::string macro(context ? ContextJump : KeywordJump);
    macro += "(\"";
    macro += file;
    macro += "\",\"";
    macro += topic;
    macro += "\")";
    return macro;
}

std::string HelpAddress(std::string_view absolutePath, std::string_view topic)
{
    if (!topic.empty() && topic.front() == ContextMark)
        topic.remove_prefix(1);
    std::string address(FileScheme);
    address += PercentEncoded(absolutePath, true);
    if (IsHypertext(absolutePath) && !topic.empty())
        address += "#" + PercentEncoded(topic, false);
    return address;
}

void HelpCommand(Runtime& runtime, CommandEntry const&)
{
    std::string file = RequiredArgument(runtime);
    std::string topic = RequiredArgument(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return;
    std::string macro = HelpMacro(file, topic);
    FileSystem& fileSystem = runtime.ports.fileSystem;
    std::string path = ResolveFileName(runtime, file);
    std::string address;
    bool started = false;
    // Only an existing file goes to the viewer, always as an address: a help file that
    // happens to be executable is opened, never run.
    if (fileSystem.IsFile(path)) {
        address = HelpAddress(fileSystem.AbsolutePath(path), topic);
        ProgramRequest request;
        request.file = address;
        started = runtime.ports.programStarter.Start(request).has_value();
    }
    runtime.SuccessFlag = started;
    runtime.automation.RecordHelp(macro, address, started);
}

}
