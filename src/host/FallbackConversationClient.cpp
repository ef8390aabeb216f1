#include "host/FallbackConversationClient.h"

namespace velmora {

namespace {

// The answer of a server that is not there.
class MissingServerReply final : public ConversationReply {
public:
    ReplyState State() override { return ReplyState::Failed; }
    bool Accepted() override { return false; }
    std::string Text() override { return {}; }
};

}

std::unique_ptr<ConversationReply> FallbackConversationClient::Connect(std::string const&, std::string const&, std::int32_t)
{
    return std::make_unique<MissingServerReply>();
}

std::unique_ptr<ConversationReply> FallbackConversationClient::Request(std::string const&, std::string const&, std::string const&, std::int32_t)
{
    return std::make_unique<MissingServerReply>();
}

}
