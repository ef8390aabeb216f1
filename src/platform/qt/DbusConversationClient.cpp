#include "platform/qt/DbusConversationClient.h"

#include "platform/qt/DbusConversationReply.h"
#include "platform/qt/DdeBusName.h"
#include "platform/qt/QtText.h"

#include <QDBusReply>

namespace velmora {

namespace {

constexpr char YesOrNo[] = "b";
constexpr char Text[] = "s";
// One question to the bus daemon while LINK waits for a server it started: asked again
// and again, so a daemon slow under a flood delays the wait by this much at most, not by
// the library's default of 25 s.
constexpr int OwnerQuestionMilliseconds = 1000;

QString BusName(std::string const& service)
{
    return QString::fromUtf8(DdeBusName(service));
}

}

DbusConversationClient::DbusConversationClient()
    : m_bus(QDBusConnection::sessionBus())
{
}

QDBusMessage DbusConversationClient::Call(std::string const& service, char const* method, QVariantList const& arguments) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(BusName(service), QString::fromLatin1(DdeObjectPath), QString::fromLatin1(DdeInterface), QString::fromLatin1(method));
    // The bus must not start a program for the name: LINK starts the missing server itself.
    call.setAutoStartService(false);
    call.setArguments(arguments);
    return call;
}

bool DbusConversationClient::Send(QDBusMessage const& call)
{
    return m_bus.isConnected() && m_bus.send(call);
}

std::unique_ptr<ConversationReply> DbusConversationClient::Ask(QDBusMessage const& call, std::int32_t milliseconds, char const* signature)
{
    // Without a bus the pending call is an error at once.
    return std::make_unique<DbusConversationReply>(m_bus.asyncCall(call, milliseconds), signature);
}

std::unique_ptr<ConversationReply> DbusConversationClient::Connect(std::string const& service, std::string const& topic, std::int32_t milliseconds)
{
    return Ask(Call(service, "Connect", { ToQString(topic) }), milliseconds, YesOrNo);
}

bool DbusConversationClient::ServerRunning(std::string const& service)
{
    if (!m_bus.isConnected())
        return false;
    QDBusMessage question = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    question.setArguments({ BusName(service) });
    QDBusReply<bool> registered = m_bus.call(question, QDBus::Block, OwnerQuestionMilliseconds);
    return registered.isValid() && registered.value();
}

bool DbusConversationClient::Poke(std::string const& service, std::string const& topic, std::string const& item, std::string const& data)
{
    return Send(Call(service, "Poke", { ToQString(topic), ToQString(item), ToQString(data) }));
}

bool DbusConversationClient::Execute(std::string const& service, std::string const& topic, std::string const& command)
{
    return Send(Call(service, "Execute", { ToQString(topic), ToQString(command) }));
}

std::unique_ptr<ConversationReply> DbusConversationClient::Request(std::string const& service, std::string const& topic, std::string const& item, std::int32_t milliseconds)
{
    return Ask(Call(service, "Request", { ToQString(topic), ToQString(item) }), milliseconds, Text);
}

}
