// A stand-in for logind on a private system bus: it owns org.freedesktop.login1, answers
// the manager's PowerOff and Reboot calls as logind does (an empty reply; a wrong
// argument is refused with InvalidArgs) and writes each call it took into a file,
// "METHOD true|false" a line. It runs until it is stopped.
//
// Usage: velmora-standin-logind RECORD READY
// READY is written once the name is owned, so that a test can wait for it.

#include <dbus/dbus.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char ServiceName[] = "org.freedesktop.login1";
constexpr char ManagerPath[] = "/org/freedesktop/login1";
constexpr char ManagerInterface[] = "org.freedesktop.login1.Manager";

constexpr char Introspection[] =
    "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n"
    "<node><interface name=\"org.freedesktop.login1.Manager\">"
    "<method name=\"PowerOff\"><arg type=\"b\" name=\"interactive\" direction=\"in\"/></method>"
    "<method name=\"Reboot\"><arg type=\"b\" name=\"interactive\" direction=\"in\"/></method>"
    "</interface></node>\n";

void Reply(DBusConnection* connection, DBusMessage* reply)
{
    if (!reply)
        return;
    dbus_connection_send(connection, reply, nullptr);
    dbus_message_unref(reply);
}

void Answer(DBusConnection* connection, DBusMessage* call, char const* record)
{
    char const* member = dbus_message_get_member(call);
    char const* path = dbus_message_get_path(call);
    bool onManager = path && std::strcmp(path, ManagerPath) == 0;
    if (onManager && (dbus_message_is_method_call(call, ManagerInterface, "PowerOff") || dbus_message_is_method_call(call, ManagerInterface, "Reboot"))) {
        DBusError error;
        dbus_error_init(&error);
        dbus_bool_t interactive = FALSE;
        if (!dbus_message_get_args(call, &error, DBUS_TYPE_BOOLEAN, &interactive, DBUS_TYPE_INVALID)) {
            Reply(connection, dbus_message_new_error(call, DBUS_ERROR_INVALID_ARGS, error.message));
            dbus_error_free(&error);
            return;
        }
        if (std::FILE* file = std::fopen(record, "a")) {
            std::fprintf(file, "%s %s\n", member, interactive ? "true" : "false");
            std::fclose(file);
        }
        Reply(connection, dbus_message_new_method_return(call));
        return;
    }
    if (dbus_message_is_method_call(call, DBUS_INTERFACE_INTROSPECTABLE, "Introspect")) {
        DBusMessage* reply = dbus_message_new_method_return(call);
        char const* text = Introspection;
        dbus_message_append_args(reply, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
        Reply(connection, reply);
        return;
    }
    if (dbus_message_get_type(call) == DBUS_MESSAGE_TYPE_METHOD_CALL)
        Reply(connection, dbus_message_new_error(call, DBUS_ERROR_UNKNOWN_METHOD, "no such method on the stand-in logind"));
}

}

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 3) {
        std::fputs("usage: velmora-standin-logind RECORD READY\n", stderr);
        return 2;
    }
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_bus_get_private(DBUS_BUS_SYSTEM, &error);
    if (!connection) {
        std::fprintf(stderr, "velmora-standin-logind: %s\n", error.message);
        return 1;
    }
    if (dbus_bus_request_name(connection, ServiceName, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        std::fprintf(stderr, "velmora-standin-logind: cannot own %s: %s\n", ServiceName, error.message ? error.message : "taken");
        return 1;
    }
    if (std::FILE* ready = std::fopen(arguments[2], "w"))
        std::fclose(ready);
    while (dbus_connection_read_write(connection, -1)) {
        while (DBusMessage* message = dbus_connection_pop_message(connection)) {
            Answer(connection, message, arguments[1]);
            dbus_message_unref(message);
        }
    }
    return 0;
}
