#pragma once

#include "platform/ConversationClient.h"
#include "platform/LazyPort.h"

namespace velmora {

// The conversations as the core sees them: the module's client is made on the first
// call, which only a script with a dialog window makes, so the toolkit is already there.
class OnDemandConversations final : public ConversationClient {
public:
    using Factory = LazyPort<ConversationClient>::Factory;

    // An empty factory: the fallback answers every call.
    OnDemandConversations(ConversationClient& fallback, Factory factory);

    std::unique_ptr<ConversationReply> Connect(std::string const& service, std::string const& topic, std::int32_t milliseconds) override;
    bool ServerRunning(std::string const& service) override;
    bool Poke(std::string const& service, std::string const& topic, std::string const& item, std::string const& data) override;
    bool Execute(std::string const& service, std::string const& topic, std::string const& command) override;
    std::unique_ptr<ConversationReply> Request(std::string const& service, std::string const& topic, std::string const& item, std::int32_t milliseconds) override;

    // Ends the module's client before the toolkit ends.
    void Shutdown() { m_port.Reset(); }

private:
    LazyPort<ConversationClient> m_port;
};

}
