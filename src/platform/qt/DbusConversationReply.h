#pragma once

#include "platform/ConversationReply.h"

#include <QDBusPendingCall>

namespace velmora {

// A call on its way over the bus. Its answer is filled in by the bus connection's own
// thread, so it arrives while the core sleeps in the waiting loop.
class DbusConversationReply final : public ConversationReply {
public:
    // The signature a good answer has: "b" for a yes or no, "s" for a text.
    DbusConversationReply(QDBusPendingCall call, char const* signature);

    ReplyState State() override;
    bool Accepted() override;
    std::string Text() override;

private:
    QDBusPendingCall m_call;
    char const* m_signature;
};

}
