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
class LogindPowerControl final : public PowerControl {
public:
    LogindPowerControl() = default;
    ~LogindPowerControl() override;
    LogindPowerControl(LogindPowerControl const&) = delete;
    LogindPowerControl& operator=(LogindPowerControl const&) = delete;

    bool Request(PowerAction action) override;

private:
    bool Connect();

    DBusConnection* m_connection { nullptr };
    std::vector<DBusPendingCall*> m_pending;
};

}
