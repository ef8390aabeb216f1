#include "conversations/Conversation.h"

#include "dialogs/DialogState.h"
#include "interp/Commands.h"
#include "interp/ErrorCodes.h"
#include "interp/FunctionEntry.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/WaitLoop.h"
#include "platform/Clock.h"
#include "platform/ConversationClient.h"
#include "platform/Ports.h"
#include "platform/ProgramStarter.h"
#include "programs/Programs.h"

#include <cstdint>
#include <memory>
#include <string>

namespace velmora {

namespace {

constexpr auto SubCommands = ListKeywords("LINKPOKEXECUTERMINATE", { "LINK", "POKE", "EXECUTE", "TERMINATE" });
enum DdeSubCommand {
    SubCommandLink = SubCommands.At("LINK"),
    SubCommandPoke = SubCommands.At("POKE"),
    SubCommandExecute = SubCommands.At("EXECUTE"),
    SubCommandTerminate = SubCommands.At("TERMINATE"),
};

// How long a server may take to answer a request, or to say whether it knows a topic.
constexpr std::int32_t ReplyMilliseconds = 10000;
// How long a server started by LINK may take to appear on the bus.
constexpr std::int32_t ServerStartMilliseconds = 10000;

// A server on the same machine answers within a millisecond or two: the first wait only
// looks for the answer every millisecond, so a quick one costs no cycle of the waiting
// loop (which sleeps OPTION SLEEPTIME, 50 ms, at least once).
constexpr std::int32_t FirstWaitMilliseconds = 100;
constexpr std::int32_t FirstWaitPollMilliseconds = 1;

// How the server's answer came: answered, failed, or still waiting when time was up. The
// dialog stays alive after the first moments: the waiting loop handles its events.
ReplyState AwaitReply(Runtime& runtime, ConversationReply& reply, std::int32_t milliseconds)
{
    Clock& clock = runtime.ports.clock;
    WaitLimit limit { clock.TickCount(), static_cast<std::uint64_t>(milliseconds) };
    while (reply.State() == ReplyState::Waiting) {
        std::uint32_t waited = clock.TickCount() - limit.start;
        if (waited >= static_cast<std::uint32_t>(FirstWaitMilliseconds)) {
            WaitUntil(runtime, [&] { return reply.State() != ReplyState::Waiting; }, limit);
            break;
        }
        clock.Sleep(FirstWaitPollMilliseconds);
    }
    return reply.State();
}

bool ServerKnowsTopic(Runtime& runtime, std::string const& service, std::string const& topic)
{
    std::unique_ptr<ConversationReply> reply = runtime.ports.conversations->Connect(service, topic, ReplyMilliseconds);
    return AwaitReply(runtime, *reply, ReplyMilliseconds) == ReplyState::Answered && reply->Accepted();
}

// Starts "SERVICE TOPIC" as a command line, minimised, and waits until the server is on
// the bus. False when it cannot start, ends first, or does not appear in time.
bool StartServer(Runtime& runtime, std::string const& service, std::string const& topic)
{
    ProgramRequest request = CommandLineRequest(service + " " + topic);
    request.show = ShowMode::Minimised;
    // Waited for, so that a program that ends at once is noticed; the starter reaps it
    // at the end of the run if it still runs.
    request.wait = true;
    ProgramStarter& starter = runtime.ports.programStarter;
    std::optional<ProgramId> program = starter.Start(request);
    if (!program)
        return false;
    LazyPort<ConversationClient>& conversations = runtime.ports.conversations;
    bool ended = false;
    WaitLimit limit { runtime.ports.clock.TickCount(), ServerStartMilliseconds };
    WaitOutcome outcome = WaitUntil(runtime, [&] {
        if (conversations->ServerRunning(service))
            return true;
        ended = starter.WaitForEnd(*program, 0).has_value();
        return ended;
    }, limit);
    return outcome == WaitOutcome::ConditionMet && !ended;
}

// Any open conversation ends first; a server that does not answer is started once.
bool OpenConversation(Runtime& runtime, ConversationLink& link, std::string const& service, std::string const& topic)
{
    link = {};
    if (!ServerKnowsTopic(runtime, service, topic)) {
        if (!StartServer(runtime, service, topic) || !ServerKnowsTopic(runtime, service, topic))
            return false;
    }
    link = { true, service, topic };
    return true;
}

bool CarryOutDde(Runtime& runtime)
{
    if (!DialogStateOf(runtime).active) {
        FailLine(runtime, ErrorNoDialog);
        return false;
    }
    int position = KeywordPosition(SubCommands.table, RequiredArgument(runtime));
    // Arguments are fetched before the word is judged, so an unknown word needs both.
    std::string first;
    std::string second;
    if (position < SubCommandTerminate)
        first = RequiredArgument(runtime);
    if (position < SubCommandExecute)
        second = RequiredArgument(runtime);
    if (runtime.ErrorCode != ErrorNone)
        return false;

    ConversationLink& link = DialogStateOf(runtime).form->conversation;
    LazyPort<ConversationClient>& conversations = runtime.ports.conversations;
    // Texts cross as C strings: each ends at its first NUL.
    switch (position) {
    case SubCommandLink:
        return OpenConversation(runtime, link, TextUpToNul(first), TextUpToNul(second));
    case SubCommandPoke:
        return link.open && conversations->Poke(link.service, link.topic, TextUpToNul(first), TextUpToNul(second));
    case SubCommandExecute:
        return link.open && conversations->Execute(link.service, link.topic, TextUpToNul(first));
    case SubCommandTerminate:
        link = {};
        return true;
    default:
        FailLine(runtime, ErrorUnknownSubCommand);
        return false;
    }
}

}

void DdeCommand(Runtime& runtime, CommandEntry const&)
{
    runtime.SuccessFlag = CarryOutDde(runtime);
}

void DdeItemFunction(Runtime& runtime, FunctionEntry const&)
{
    runtime.FunctionResult.clear();
    if (!DialogStateOf(runtime).active) {
        FailLine(runtime, ErrorNoDialog);
        return;
    }
    ConversationLink const& link = DialogStateOf(runtime).form->conversation;
    runtime.SuccessFlag = link.open;
    std::string item = NextFunctionArgument(runtime);
    if (!link.open)
        return;
    // A request that fails or times out gives an empty value; the flag stays set.
    std::unique_ptr<ConversationReply> reply = runtime.ports.conversations->Request(link.service, link.topic, TextUpToNul(item), ReplyMilliseconds);
    if (AwaitReply(runtime, *reply, ReplyMilliseconds) == ReplyState::Answered)
        runtime.FunctionResult = TextUpToNul(reply->Text());
}

TableWords DdeSubCommandWords()
{
    return SubCommands.Words();
}

}
