#include "platform/qt/FileChoosers.h"

#include "platform/qt/QtText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace velmora {

namespace {

// The folder chooser stays inside its root: navigating out leads back to the root, and a
// folder outside it cannot be chosen.
class FolderDialog final : public QFileDialog {
public:
    FolderDialog(QWidget* parent, QString const& title, QString const& root)
        : QFileDialog(parent, title)
        , m_root(root.isEmpty() ? QString() : QFileInfo(root).canonicalFilePath())
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::ShowDirsOnly);
        setFileMode(QFileDialog::Directory);
        if (m_root.isEmpty())
            return;
        setDirectory(m_root);
        setSidebarUrls({ QUrl::fromLocalFile(m_root) });
        connect(this, &QFileDialog::directoryEntered, this, [this](QString const& folder) {
            if (!Inside(folder))
                setDirectory(m_root);
        });
    }

    void accept() override
    {
        if (!Inside(selectedFiles().value(0))) {
            setDirectory(m_root);
            return;
        }
        QFileDialog::accept();
    }

private:
    bool Inside(QString const& folder) const
    {
        if (m_root.isEmpty())
            return true;
        QString canonical = QFileInfo(folder).canonicalFilePath();
        QString prefix = m_root.endsWith(QLatin1Char('/')) ? m_root : m_root + QLatin1Char('/');
        return canonical == m_root || canonical.startsWith(prefix);
    }

    QString m_root;
};

// Selects the answer, types it into the name field and presses the accepting button, or
// cancels. A dialog that does not take the answer (a folder where a file was asked for, a
// folder outside the root) is cancelled, as a person would give up.
void AnswerChooser(QFileDialog& dialog, std::optional<std::string> const& answer)
{
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* accept = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    if (!answer || !field || !accept) {
        dialog.reject();
        return;
    }
    QString typed = ToQString(*answer);
    // Qt keeps the initial file selected in its list, and a selection beats the typed
    // name unless the field has the keyboard; selecting the answer clears it.
    dialog.selectFile(typed);
    field->setText(typed);
    accept->click();
    if (dialog.isVisible())
        dialog.reject();
}

std::optional<std::string> RunChooser(QFileDialog& dialog, std::optional<std::optional<std::string>> const& automaticAnswer)
{
    if (automaticAnswer) {
        std::optional<std::string> answer = *automaticAnswer;
        // Answered once the dialog is up, as a person would.
        QTimer::singleShot(0, &dialog, [&dialog, answer] { AnswerChooser(dialog, answer); });
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return ToUtf8(QFileInfo(chosen.first()).absoluteFilePath());
}

}

QStringList ChooserNameFilters(std::string const& filter)
{
    QStringList filters;
    if (filter.empty())
        return filters;
    QStringList fields = ToQString(filter).split(QLatin1Char('|'));
    for (qsizetype index = 0; index < fields.size(); index += 2) {
        QString description = fields[index].trimmed();
        QString written = index + 1 < fields.size() ? fields[index + 1].trimmed() : QString();
        if (description.isEmpty() && written.isEmpty())
            continue;
        QStringList patterns;
        for (QString const& pattern : written.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            QString trimmed = pattern.trimmed();
            // Qt's "*.*" would only match names with a dot in them.
            patterns << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
        }
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        QString joined = patterns.join(QLatin1Char(' '));
        // A description that already shows its patterns shows them once, the way Qt reads them.
        for (QString const& shown : { written, joined }) {
            QString suffix = QLatin1Char('(') + shown + QLatin1Char(')');
            if (!shown.isEmpty() && description.endsWith(suffix)) {
                description.chop(suffix.size());
                description = description.trimmed();
                break;
            }
        }
        filters << (description.isEmpty() ? joined : description) + QStringLiteral(" (") + joined + QLatin1Char(')');
    }
    return filters;
}

std::optional<std::string> ChooseFileWithDialog(FileChooserRequest const& request)
{
    QFileDialog dialog(QApplication::activeWindow(), ToQString(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A name that does not exist yet is an answer too.
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters = ChooserNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.file.empty()) {
        QFileInfo initial(ToQString(request.file));
        if (initial.isDir()) {
            dialog.setDirectory(initial.absoluteFilePath());
        } else {
            dialog.setDirectory(initial.absolutePath());
            dialog.selectFile(initial.fileName());
        }
    }
    return RunChooser(dialog, request.automaticAnswer);
}

std::optional<std::string> ChooseFolderWithDialog(FolderChooserRequest const& request)
{
    FolderDialog dialog(QApplication::activeWindow(), ToQString(request.title), ToQString(request.root));
    std::optional<std::optional<std::string>> automaticAnswer = request.automaticAnswer;
    // A folder that does not exist would stop an unattended run at Qt's warning box.
    if (automaticAnswer && *automaticAnswer && !QFileInfo(dialog.directory(), ToQString(**automaticAnswer)).isDir())
        automaticAnswer = std::optional<std::string>();
    return RunChooser(dialog, automaticAnswer);
}

}
