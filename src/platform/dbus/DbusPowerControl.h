#pragma once

#include "platform/PowerControl.h"

#include <vector>

struct DBusConnection;
struct DBusPendingCall;

namespace velmora {

// Power control through logind on the system bus (DBUS_SYSTEM_BUS_ADDRESS, else the
// system's own), with libdbus. The request is interactive: logind may ask the user to
// authenticate, so the connection stays open, and the end of the port waits for logind's
// answers, until the process ends.
class DbusPowerControl final : public PowerControl {
public:
    DbusPowerControl() = default;
    ~DbusPowerControl() override;
    DbusPowerControl(DbusPowerControl const&) = delete;
    DbusPowerControl& operator=(DbusPowerControl const&) = delete;

    bool Request(PowerAction action) override;

private:
    bool Connect();

    DBusConnection* m_connection { nullptr };
    std::vector<DBusPendingCall*> m_pending;
};

}
