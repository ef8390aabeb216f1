#pragma once

#include "platform/ConversationClient.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmora::testing {

// Servers as a test sets them up, reached without a bus: which services run, the topics
// and items they know, and how many looks a reply takes to come. Every call is recorded.
// With no servers set up, nothing answers, as with no bus.
class ScriptedConversations final : public ConversationClient {
public:
    struct Server {
        std::set<std::string> topics;
        std::map<std::string, std::string> items;
        bool answersRequests { true };
    };

    // A reply that is on its way for a number of looks at it, then comes.
    class Reply final : public ConversationReply {
    public:
        Reply(int looks, ReplyState outcome, bool accepted, std::string text)
            : m_looks(looks), m_outcome(outcome), m_accepted(accepted), m_text(std::move(text))
        {
        }
        ReplyState State() override
        {
            if (m_looks > 0) {
                --m_looks;
                return ReplyState::Waiting;
            }
            return m_outcome;
        }
        bool Accepted() override { return m_accepted; }
        std::string Text() override { return m_text; }

    private:
        int m_looks;
        ReplyState m_outcome;
        bool m_accepted;
        std::string m_text;
    };

    std::unique_ptr<ConversationReply> Connect(std::string const& service, std::string const& topic, std::int32_t) override
    {
        calls.push_back("connect " + service + " " + topic);
        auto server = servers.find(service);
        if (server == servers.end())
            return std::make_unique<Reply>(0, ReplyState::Failed, false, "");
        return std::make_unique<Reply>(replyLooks, ReplyState::Answered, server->second.topics.contains(topic), "");
    }
    // A service that is started comes up the first time anyone looks for it.
    bool ServerRunning(std::string const& service) override
    {
        auto started = startable.find(service);
        if (started != startable.end()) {
            servers[service] = started->second;
            startable.erase(started);
        }
        return servers.contains(service);
    }
    bool Poke(std::string const& service, std::string const& topic, std::string const& item, std::string const& data) override
    {
        calls.push_back("poke " + service + " " + topic + " " + item + "=" + data);
        return true;
    }
    bool Execute(std::string const& service, std::string const& topic, std::string const& command) override
    {
        calls.push_back("execute " + service + " " + topic + " " + command);
        return true;
    }
    std::unique_ptr<ConversationReply> Request(std::string const& service, std::string const& topic, std::string const& item, std::int32_t) override
    {
        calls.push_back("request " + service + " " + topic + " " + item);
        auto server = servers.find(service);
        if (server == servers.end())
            return std::make_unique<Reply>(0, ReplyState::Failed, false, "");
        if (!server->second.answersRequests)
            return std::make_unique<Reply>(1 << 30, ReplyState::Failed, false, "");
        auto value = server->second.items.find(item);
        if (value == server->second.items.end())
            return std::make_unique<Reply>(replyLooks, ReplyState::Failed, false, "");
        return std::make_unique<Reply>(replyLooks, ReplyState::Answered, false, value->second);
    }

    std::map<std::string, Server> servers;
    // Servers that appear once a program of their name is started.
    std::map<std::string, Server> startable;
    int replyLooks { 0 };
    std::vector<std::string> calls;
};

}
