#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/PortUnavailable.h"

namespace velmora {

// A port whose module is loaded on the first call that needs it. Until then, and for
// good when there is no way to make it (no factory), the core's fallback answers.
// A failed load is reported again to every later call: the run does not go on as if
// the module were there. The core calls through it as through a pointer (port->Call()),
// so a port method is written once, in the port, and never forwarded by hand.
template <class Port>
class LazyPort {
public:
    using Factory = std::function<std::unique_ptr<Port>()>;

    // An empty factory: the fallback answers every call and no module is ever loaded.
    LazyPort(Port& fallback, Factory factory)
        : m_fallback(fallback)
        , m_factory(std::move(factory))
    {
    }

    // The module's port, loaded now if need be; the fallback when there is no factory.
    Port& Get()
    {
        if (m_port)
            return *m_port;
        if (m_failure)
            throw *m_failure;
        if (!m_factory)
            return m_fallback;
        try {
            m_port = m_factory();
        } catch (PortUnavailable const& failure) {
            m_failure = failure;
            throw;
        }
        if (!m_port) {
            m_failure = PortUnavailable { "the module made no port" };
            throw *m_failure;
        }
        return *m_port;
    }

    Port* operator->() { return &Get(); }
    Port& operator*() { return Get(); }

    // What answers while there is no module.
    Port& Fallback() const { return m_fallback; }
    // The loaded port, without loading it.
    Port* Loaded() const { return m_port.get(); }
    // Ends the module's port (the module itself stays mapped).
    void Reset() { m_port.reset(); }

private:
    Port& m_fallback;
    Factory m_factory;
    std::unique_ptr<Port> m_port;
    std::optional<PortUnavailable> m_failure;
};

}
