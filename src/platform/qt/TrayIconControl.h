#pragma once

#include "platform/qt/QtControl.h"

class QSystemTrayIcon;

namespace velmora {

// An icon in the desktop's notification area, with a tip. It has no widget in the window:
// it keeps the shown and enabled flags the script set.
class TrayIconControl final : public QtControl {
public:
    TrayIconControl(QWidget* window, Hooks const& hooks);

    QWidget* Widget() const override { return nullptr; }
    void SetText(std::string const& text) override;
    std::string Text() const override;
    void SetVisible(bool visible) override { m_visible = visible; }
    bool Visible() const override { return m_visible; }
    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    bool Enabled(QWidget const* /*window*/) const override { return m_enabled; }
    bool SetTrayActive(bool active) override;
    bool SetTrayIcon(QIcon const& icon) override;
    std::optional<std::string> ClickTrayIcon() override;

private:
    QSystemTrayIcon* m_tray;  // a child object of the window
    bool m_visible { true };
    bool m_enabled { true };
};

}
