#include "dialogs/DialogFunctions.h"

#include "dialogs/DialogOperations.h"
#include "dialogs/FolderRoots.h"
#include "robot/BoxAutomation.h"
#include "interp/Conversions.h"
#include "interp/ErrorCodes.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "interp/Scanner.h"
#include "interp/Text.h"
#include "platform/Ports.h"
#include "platform/UserInterface.h"

namespace velmora {

namespace {

// The functions that need the dialog read nothing without one.
bool RequireDialog(Runtime& runtime)
{
    if (runtime.DialogActive)
        return true;
    runtime.ErrorCode = ErrorNoDialog;
    runtime.FunctionResult.clear();
    return false;
}

}

void DialogTextFunction(Runtime& runtime, FunctionEntry const&)
{
    if (!RequireDialog(runtime))
        return;
    runtime.FunctionResult = ControlText(runtime, NextFunctionArgument(runtime));
}

void FileChooserFunction(Runtime& runtime, FunctionEntry const&)
{
    if (!RequireDialog(runtime))
        return;
    std::string filter = FunctionArgumentOrDefault(runtime, "All files (*.*)|*.*");
    // "*.txt" alone gets a description: "TXT files (*.txt)|*.txt".
    if (filter.starts_with("*."))
        filter = UpperCase(filter.substr(2, 3)) + " files (" + filter + ")|" + filter;
    auto& kept = runtime.FileChooser;
    kept.filter = std::move(filter);
    kept.title = FunctionArgumentOrDefault(runtime, "Choose file");
    if (std::string file = NextFunctionArgument(runtime); !file.empty())
        kept.file = std::move(file);

    FileChooserRequest request { kept.title, kept.filter, kept.file, std::nullopt };
    request.automaticAnswer = runtime.automation.AnswerForFileChooser();
    std::optional<std::string> chosen = runtime.ports.userInterface.ChooseFile(request);
    runtime.automation.RecordFileChooser(request, chosen);
    runtime.SuccessFlag = chosen.has_value();
    runtime.FunctionResult = chosen.value_or(std::string {});
    if (chosen)
        kept.file = *chosen;
}

void FolderChooserFunction(Runtime& runtime, FunctionEntry const&)
{
    if (!RequireDialog(runtime))
        return;
    std::string title = FunctionArgumentOrDefault(runtime, "Choose a directory");
    std::string word = UpperCase(FunctionArgumentOrDefault(runtime, "DRIVES"));
    FolderChooserRequest request { std::move(title), FolderRoot(runtime, KeywordPosition(FolderRootWords, word)), std::nullopt };
    request.automaticAnswer = runtime.automation.AnswerForFolderChooser();
    std::optional<std::string> chosen = runtime.ports.userInterface.ChooseFolder(request);
    runtime.automation.RecordFolderChooser(request, chosen);
    runtime.SuccessFlag = chosen.has_value();
    runtime.FunctionResult = chosen.value_or(std::string {});
}

void LastClickFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string letters = UpperCase(FunctionArgumentOrDefault(runtime, "XY"));
    auto const& click = runtime.LastClick;
    std::string result;
    for (char letter : letters) {
        switch (letter) {
        case 'B':
            AppendField(runtime, result, click.button);
            break;
        case 'X':
            AppendField(runtime, result, IntegerToText(click.x));
            break;
        case 'Y':
            AppendField(runtime, result, IntegerToText(click.y));
            break;
        case 'R': {
            // Each R reads its own rectangle: top, left, bottom, right.
            std::int32_t top = IntegerFunctionArgument(runtime);
            std::int32_t left = IntegerFunctionArgument(runtime);
            std::int32_t bottom = IntegerFunctionArgument(runtime);
            std::int32_t right = IntegerFunctionArgument(runtime);
            if (top <= click.y && click.y <= bottom && left <= click.x && click.x <= right)
                AppendField(runtime, result, "1");
            break;
        }
        default:
            break;
        }
    }
    runtime.FunctionResult = std::move(result);
}

void MousePositionFunction(Runtime& runtime, FunctionEntry const&)
{
    std::string letters = UpperCase(FunctionArgumentOrDefault(runtime, "XY"));
    auto [x, y] = runtime.ports.userInterface.MousePosition();
    std::string result;
    for (char letter : letters) {
        if (letter == 'X')
            AppendField(runtime, result, IntegerToText(x));
        else if (letter == 'Y')
            AppendField(runtime, result, IntegerToText(y));
    }
    runtime.FunctionResult = std::move(result);
}

}
