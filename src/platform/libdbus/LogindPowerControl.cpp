#include "platform/libdbus/LogindPowerControl.h"

#include <dbus/dbus.h>

namespace velmora {

namespace {

constexpr char LogindService[] = "org.freedesktop.login1";
constexpr char LogindPath[] = "/org/freedesktop/login1";
constexpr char LogindManager[] = "org.freedesktop.login1.Manager";
constexpr char PowerOffMethod[] = "PowerOff";
constexpr char RebootMethod[] = "Reboot";

}

LogindPowerControl::~LogindPowerControl()
{
    for (DBusPendingCall* call : m_pending) {
        // Leaving before logind has answered could withdraw the request while the user
        // is still asked to authenticate it.
        dbus_pending_call_block(call);
        dbus_pending_call_unref(call);
    }
    if (m_connection) {
        dbus_connection_close(m_connection);
        dbus_connection_unref(m_connection);
    }
}

bool LogindPowerControl::Connect()
{
    if (m_connection)
        return true;
    DBusError error;
    dbus_error_init(&error);
    // A private connection: closing it is this port's business alone.
    m_connection = dbus_bus_get_private(DBUS_BUS_SYSTEM, &error);
    dbus_error_free(&error);
    if (!m_connection)
        return false;
    dbus_connection_set_exit_on_disconnect(m_connection, FALSE);
    return true;
}

bool LogindPowerControl::Request(PowerAction action)
{
    if (!Connect())
        return false;
    DBusMessage* message = dbus_message_new_method_call(LogindService, LogindPath, LogindManager,
        action == PowerAction::Reboot ? RebootMethod : PowerOffMethod);
    if (!message)
        return false;
    dbus_bool_t interactive = TRUE;
    DBusPendingCall* call = nullptr;
    bool sent = dbus_message_append_args(message, DBUS_TYPE_BOOLEAN, &interactive, DBUS_TYPE_INVALID)
        && dbus_connection_send_with_reply(m_connection, message, &call, DBUS_TIMEOUT_USE_DEFAULT) && call;
    dbus_message_unref(message);
    if (!sent)
        return false;
    dbus_connection_flush(m_connection);
    m_pending.push_back(call);
    return true;
}

}
