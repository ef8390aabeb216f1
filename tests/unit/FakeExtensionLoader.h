#pragma once

#include "platform/ExtensionLoader.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace velmora::testing {

// A library as a test writes it: each export a function, missing when empty.
struct FakeExtension {
    std::function<std::optional<ExtensionAnnouncement>(std::uint64_t window, std::string const& parameter)> init;
    std::function<std::optional<std::int32_t>(std::string const& block)> command;
    std::function<std::optional<ExtensionFunctionAnswer>(std::string const& block)> function;
};

class FakeExtensionModule final : public ExtensionModule {
public:
    FakeExtensionModule(FakeExtension extension, std::vector<std::string>& unloaded, std::string file)
        : m_extension(std::move(extension))
        , m_unloaded(unloaded)
        , m_file(std::move(file))
    {
    }
    ~FakeExtensionModule() override { m_unloaded.push_back(m_file); }
    std::optional<ExtensionAnnouncement> Initialise(std::uint64_t window, std::string const& parameter) override
    {
        return m_extension.init(window, parameter);
    }
    std::optional<std::int32_t> RunCommand(std::string const& block) override
    {
        return m_extension.command ? m_extension.command(block) : std::nullopt;
    }
    std::optional<ExtensionFunctionAnswer> RunFunction(std::string const& block) override
    {
        return m_extension.function ? m_extension.function(block) : std::nullopt;
    }

private:
    FakeExtension m_extension;
    std::vector<std::string>& m_unloaded;
    std::string m_file;
};

// Libraries by file name; every file asked for and every library released is recorded.
class FakeExtensionLoader final : public ExtensionLoader {
public:
    std::variant<std::unique_ptr<ExtensionModule>, Refusal> Load(std::string const& file) override
    {
        asked.push_back(file);
        auto found = libraries.find(file);
        if (found == libraries.end())
            return Refusal::NotLoadable;
        if (!found->second.init)
            return Refusal::NoInit;
        return std::make_unique<FakeExtensionModule>(found->second, unloaded, file);
    }
    std::optional<std::string> TakeEvent() override { return std::exchange(event, std::nullopt); }

    std::map<std::string, FakeExtension> libraries;
    std::vector<std::string> asked;
    std::vector<std::string> unloaded;
    std::optional<std::string> event;
};

}
