#include "platform/posix/PosixConsole.h"

#include "platform/posix/WriteAll.h"

#include <csignal>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace velmora {

namespace {

constexpr char Escape = '\x1b';

// While a question is asked: Escape ends the line at once (so it can mean Cancel), and
// a hidden answer is not echoed. The interrupt key also ends the line instead of
// killing the process, so that the terminal gets its settings (its echo) back before the
// interrupt is delivered.
class TerminalForQuestion {
public:
    explicit TerminalForQuestion(bool hidden)
    {
        if (::tcgetattr(STDIN_FILENO, &m_saved) != 0)
            return;
        termios changed = m_saved;
        changed.c_cc[VEOL] = static_cast<cc_t>(Escape);
        changed.c_cc[VEOL2] = m_saved.c_cc[VINTR];
        changed.c_lflag &= ~static_cast<tcflag_t>(ISIG);
        if (hidden)
            changed.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        m_changed = ::tcsetattr(STDIN_FILENO, TCSANOW, &changed) == 0;
    }
    ~TerminalForQuestion() { Restore(); }
    TerminalForQuestion(TerminalForQuestion const&) = delete;
    TerminalForQuestion& operator=(TerminalForQuestion const&) = delete;

    bool IsInterrupt(char byte) const { return m_changed && byte != '\0' && static_cast<cc_t>(byte) == m_saved.c_cc[VINTR]; }
    void Restore()
    {
        if (m_changed)
            ::tcsetattr(STDIN_FILENO, TCSANOW, &m_saved);
        m_changed = false;
    }

private:
    termios m_saved {};
    bool m_changed { false };
};

}

void PosixConsole::WriteError(std::string_view line)
{
    std::string text(line);
    text += '\n';
    WriteAll(STDERR_FILENO, text);
}

bool PosixConsole::CanAsk()
{
    return ::isatty(STDIN_FILENO) && ::isatty(STDERR_FILENO);
}

bool PosixConsole::StartedFromTerminal()
{
    return ::isatty(STDIN_FILENO) || ::isatty(STDERR_FILENO);
}

std::optional<std::string> PosixConsole::AskLine(std::string_view question, bool hidden)
{
    std::string line;
    bool ended = false;
    {
        // Set before the question shows; nothing typed ahead is thrown away.
        TerminalForQuestion terminal(hidden);
        WriteAll(STDERR_FILENO, question);
        char byte;
        // Byte by byte: what follows the line stays unread for whoever reads standard input next.
        while (::read(STDIN_FILENO, &byte, 1) == 1) {
            if (terminal.IsInterrupt(byte)) {
                terminal.Restore();
                WriteAll(STDERR_FILENO, "\n");
                ::raise(SIGINT);
                return std::nullopt;
            }
            if (byte == '\n') {
                ended = true;
                break;
            }
            line += byte;
            if (byte == Escape) {
                ended = true;
                break;
            }
        }
    }
    // The typed line end was not echoed.
    if (hidden || (!line.empty() && line.back() == Escape))
        WriteAll(STDERR_FILENO, "\n");
    if (!ended && line.empty())
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

}
