#pragma once

#include "platform/DialogWindow.h"

#include <QStringList>
#include <optional>
#include <string>

namespace velmora {

// "description|pattern|description|pattern...", patterns separated by ";", as Qt's name
// filters: "description (pattern pattern)". "*.*" stands for every file, as on Windows.
QStringList ChooserNameFilters(std::string const& filter);

// Qt's own file dialog (never the desktop's, whose answers could not be given for the
// user): the chosen absolute path as UTF-8, nothing after Cancel.
std::optional<std::string> ChooseFileWithDialog(FileChooserRequest const& request);
std::optional<std::string> ChooseFolderWithDialog(FolderChooserRequest const& request);

}
