#include "platform/qt/DbusConversationReply.h"

#include "platform/qt/QtText.h"

#include <QDBusMessage>

namespace velmora {

DbusConversationReply::DbusConversationReply(QDBusPendingCall call, char const* signature)
    : m_call(std::move(call))
    , m_signature(signature)
{
}

ReplyState DbusConversationReply::State()
{
    if (!m_call.isFinished())
        return ReplyState::Waiting;
    QDBusMessage reply = m_call.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String(m_signature))
        return ReplyState::Failed;
    return ReplyState::Answered;
}

bool DbusConversationReply::Accepted()
{
    return State() == ReplyState::Answered && m_call.reply().arguments().value(0).toBool();
}

std::string DbusConversationReply::Text()
{
    if (State() != ReplyState::Answered)
        return {};
    return ToUtf8(m_call.reply().arguments().value(0).toString());
}

}
