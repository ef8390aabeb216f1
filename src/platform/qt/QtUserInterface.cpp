#include "platform/qt/QtUserInterface.h"

#include "platform/qt/ApplicationIcon.h"
#include "platform/qt/FileChoosers.h"
#include "platform/qt/QtDialogWindow.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ScriptInputBox.h"
#include "platform/qt/ScriptMessageBox.h"
#include "platform/qt/ToolkitTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QCursor>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace velmora {

namespace {

// Headless runs echo their boxes on standard error; the toolkit's chatter about the
// missing display would only bury them.
void QuietMessageHandler(QtMsgType type, QMessageLogContext const&, QString const& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}

QtUserInterface::QtUserInterface(ModuleSettings const& settings)
{
    // The platform is chosen on the toolkit's own command line, which wins over
    // QT_QPA_PLATFORM: the environment stays as it was for the programs RUN starts.
    if (settings.offscreen) {
        m_arguments.push_back(m_platformOption.data());
        m_arguments.push_back(m_offscreenPlatform.data());
        m_argumentCount = static_cast<int>(m_arguments.size());
        qInstallMessageHandler(QuietMessageHandler);
    }
    m_arguments.push_back(nullptr);
    m_application = std::make_unique<QApplication>(m_argumentCount, m_arguments.data());
    m_watch = std::make_unique<EventWatch>();
    // The application name, not the display name: the display name would be added to
    // every window title.
    QApplication::setApplicationName(ToQString(settings.applicationTitle));
    QApplication::setQuitOnLastWindowClosed(false);
    LoadToolkitTranslations(*m_application, QLocale::system());
    SetApplicationIcon(settings.applicationIcon);
}

QtUserInterface::~QtUserInterface()
{
    m_watch.reset();
}

int QtUserInterface::ShowMessageBox(MessageBoxRequest const& request)
{
    ExpectEvents();
    ScriptMessageBox box(request, QApplication::activeWindow());
    if (request.automaticAnswer) {
        QAbstractButton* button = box.ButtonForAnswer(*request.automaticAnswer);
        // Pressed once the box is up, as a person would.
        QTimer::singleShot(0, &box, [button] {
            if (button)
                button->click();
        });
    }
    box.exec();
    return box.Answer();
}

std::optional<std::string> QtUserInterface::ShowInputBox(InputBoxRequest const& request)
{
    ExpectEvents();
    ScriptInputBox box(request, PrimaryScreen().pixelsPerInch, QApplication::activeWindow());
    if (request.automaticAnswer) {
        InputBoxAnswer answer = *request.automaticAnswer;
        QTimer::singleShot(0, &box, [&box, answer] { box.Answer(answer); });
    }
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.Text();
}

ScreenFacts QtUserInterface::PrimaryScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    QRect geometry = screen->geometry();
    return { geometry.width(), geometry.height(), qRound(screen->logicalDotsPerInch()) };
}

void QtUserInterface::Beep()
{
    ExpectEvents();
    QApplication::beep();
}

void QtUserInterface::SetApplicationTitle(std::string const& title)
{
    ExpectEvents();
    QApplication::setApplicationName(ToQString(title));
}

void QtUserInterface::SetApplicationIcon(std::string const& path)
{
    ExpectEvents();
    QApplication::setWindowIcon(LoadApplicationIcon(path));
}

std::optional<std::string> QtUserInterface::ClipboardText()
{
    ExpectEvents();
    QClipboard* clipboard = QGuiApplication::clipboard();
    QMimeData const* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText())
        return std::nullopt;
    return ToUtf8(data->text());
}

bool QtUserInterface::SetClipboardText(std::string const& text)
{
    ExpectEvents();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(ToQString(text));
    return true;
}

bool QtUserInterface::ClearClipboard()
{
    ExpectEvents();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->clear();
    return true;
}

void QtUserInterface::ProcessPendingEvents()
{
    QApplication::processEvents();
    m_watch->Rearm();
}

void QtUserInterface::ProcessArrivedEvents()
{
    if (m_watch->MayHaveEvents())
        ProcessPendingEvents();
}

// Every other call into the toolkit may queue work of its own (a layout, a repaint, a
// deferred delete) that the next line's pass must dispatch: each announces it.
void QtUserInterface::ExpectEvents()
{
    m_watch->ExpectEvents();
}

void QtUserInterface::SyncWithWindowSystem()
{
    ExpectEvents();
    QGuiApplication::sync();
}

std::unique_ptr<DialogWindow> QtUserInterface::CreateDialogWindow(DialogEventSink& events)
{
    ExpectEvents();
    return std::make_unique<QtDialogWindow>(events);
}

std::optional<std::string> QtUserInterface::ChooseFile(FileChooserRequest const& request)
{
    ExpectEvents();
    return ChooseFileWithDialog(request);
}

std::optional<std::string> QtUserInterface::ChooseFolder(FolderChooserRequest const& request)
{
    ExpectEvents();
    return ChooseFolderWithDialog(request);
}

std::pair<int, int> QtUserInterface::MousePosition()
{
    QPoint position = QCursor::pos();
    return { position.x(), position.y() };
}

void QtUserInterface::SetBusyCursor(bool busy)
{
    ExpectEvents();
    // Qt stacks override cursors; the script's busy flag is on or off, so one at most.
    if (busy == m_busyCursor)
        return;
    m_busyCursor = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}
