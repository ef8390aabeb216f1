#pragma once

#include <string>

namespace velmora {

enum class ReplyState { Waiting, Answered, Failed };

// A server's answer on its way. The core asks for it in every cycle of the waiting loop
// and drops it when its time is up; an answer that comes later is thrown away.
class ConversationReply {
public:
    virtual ~ConversationReply() = default;
    // Failed: no such server, an error from it, or an answer of the wrong kind.
    virtual ReplyState State() = 0;
    // The answer once it has come: a yes or no (connect), or a text in UTF-8 (request).
    virtual bool Accepted() = 0;
    virtual std::string Text() = 0;
};

}
