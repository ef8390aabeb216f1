#include "platform/qt/TrayIconControl.h"

#include "platform/qt/QtText.h"

#include <QApplication>
#include <QWidget>
#include <QSystemTrayIcon>

namespace velmora {

TrayIconControl::TrayIconControl(QWidget* window, Hooks const& hooks)
    : QtControl(new QSystemTrayIcon(QApplication::windowIcon(), window))
    , m_tray(static_cast<QSystemTrayIcon*>(Object()))
{
    QObject::connect(m_tray, &QSystemTrayIcon::activated, m_tray, [report = hooks.report](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            report(ControlEventKind::TrayClick);
    });
}

void TrayIconControl::SetText(std::string const& text)
{
    m_tray->setToolTip(ToQString(text));
}

std::string TrayIconControl::Text() const
{
    return ToUtf8(m_tray->toolTip());
}

bool TrayIconControl::SetTrayActive(bool active)
{
    if (!active || !QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray->hide();
        return false;
    }
    m_tray->show();
    return m_tray->isVisible();
}

bool TrayIconControl::SetTrayIcon(QIcon const& icon)
{
    m_tray->setIcon(icon);
    return true;
}

std::optional<std::string> TrayIconControl::ClickTrayIcon()
{
    if (!m_tray->isVisible())
        return "the tray icon is not shown";
    emit m_tray->activated(QSystemTrayIcon::Trigger);
    return std::nullopt;
}

}
