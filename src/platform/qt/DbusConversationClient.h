#pragma once

#include "platform/ConversationClient.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantList>

namespace velmora {

// Conversations over the D-Bus session bus: each service is a bus name, and the four
// calls of the interface in docs/dde.md carry what the language asks. Nothing on the bus
// is started for us: a missing server is the core's to start.
class DbusConversationClient final : public ConversationClient {
public:
    DbusConversationClient();

    std::unique_ptr<ConversationReply> Connect(std::string const& service, std::string const& topic, std::int32_t milliseconds) override;
    bool ServerRunning(std::string const& service) override;
    bool Poke(std::string const& service, std::string const& topic, std::string const& item, std::string const& data) override;
    bool Execute(std::string const& service, std::string const& topic, std::string const& command) override;
    std::unique_ptr<ConversationReply> Request(std::string const& service, std::string const& topic, std::string const& item, std::int32_t milliseconds) override;

private:
    QDBusMessage Call(std::string const& service, char const* method, QVariantList const& arguments) const;
    // Sent without waiting for the answer.
    bool Send(QDBusMessage const& call);
    std::unique_ptr<ConversationReply> Ask(QDBusMessage const& call, std::int32_t milliseconds, char const* signature);

    QDBusConnection m_bus;
};

}
