#pragma once

#include "platform/ConversationClient.h"

namespace velmora {

// The conversations' stand-in where there is no toolkit module: no server is ever
// reached, which the language reports through the success flag and empty values.
class FallbackConversationClient final : public ConversationClient {
public:
    std::unique_ptr<ConversationReply> Connect(std::string const& service, std::string const& topic, std::int32_t milliseconds) override;
    bool ServerRunning(std::string const&) override { return false; }
    bool Poke(std::string const&, std::string const&, std::string const&, std::string const&) override { return false; }
    bool Execute(std::string const&, std::string const&, std::string const&) override { return false; }
    std::unique_ptr<ConversationReply> Request(std::string const& service, std::string const& topic, std::string const& item, std::int32_t milliseconds) override;
};

}
