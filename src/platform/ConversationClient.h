#pragma once

#include "platform/ConversationReply.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace velmora {

// The client side of a conversation with another program. A server is named by its
// service; each call names the topic again, so the port keeps no state of its own. Texts
// are script bytes going out (the adapter decides how they cross) and UTF-8 coming back.
class ConversationClient {
public:
    // The name the toolkit module makes this port under.
    static constexpr std::string_view ModulePortName = "conversations";

    virtual ~ConversationClient() = default;

    // Asks the server whether it speaks about the topic; the answer is a yes or no.
    virtual std::unique_ptr<ConversationReply> Connect(std::string const& service, std::string const& topic, std::int32_t milliseconds) = 0;
    // Whether a server of this service is running now.
    virtual bool ServerRunning(std::string const& service) = 0;
    // Sent without waiting for the server: true when the message left.
    virtual bool Poke(std::string const& service, std::string const& topic, std::string const& item, std::string const& data) = 0;
    virtual bool Execute(std::string const& service, std::string const& topic, std::string const& command) = 0;
    // The item's value as the server answers it, as text.
    virtual std::unique_ptr<ConversationReply> Request(std::string const& service, std::string const& topic, std::string const& item, std::int32_t milliseconds) = 0;
};

}
