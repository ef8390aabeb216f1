#include "host/OnDemandConversations.h"

namespace velmora {

OnDemandConversations::OnDemandConversations(ConversationClient& fallback, Factory factory)
    : m_port(fallback, std::move(factory))
{
}

std::unique_ptr<ConversationReply> OnDemandConversations::Connect(std::string const& service, std::string const& topic, std::int32_t milliseconds)
{
    return m_port.Get().Connect(service, topic, milliseconds);
}

bool OnDemandConversations::ServerRunning(std::string const& service)
{
    return m_port.Get().ServerRunning(service);
}

bool OnDemandConversations::Poke(std::string const& service, std::string const& topic, std::string const& item, std::string const& data)
{
    return m_port.Get().Poke(service, topic, item, data);
}

bool OnDemandConversations::Execute(std::string const& service, std::string const& topic, std::string const& command)
{
    return m_port.Get().Execute(service, topic, command);
}

std::unique_ptr<ConversationReply> OnDemandConversations::Request(std::string const& service, std::string const& topic, std::string const& item, std::int32_t milliseconds)
{
    return m_port.Get().Request(service, topic, item, milliseconds);
}

}
