#pragma once

#include <cstdint>
#include <string_view>

namespace velmora {

// The run-time error codes a line can end with. 18 and 24 are not used; an extension
// may return any other positive number.
enum RunTimeError : std::int32_t {
    ErrorNone = 0,
    ErrorUnknownCommand = 1,
    ErrorRequiredArgumentMissing = 2,
    ErrorStyleDefinedTwice = 3,
    ErrorInvalidList = 4,
    ErrorInvalidAssignmentTarget = 5,
    ErrorAssignmentWithoutEquals = 6,
    ErrorUnknownFunction = 7,
    ErrorFunctionWithoutParenthesis = 8,
    ErrorBlockWithoutEnd = 9,
    ErrorNestingTooDeep = 10,
    ErrorFunctionArgumentMissing = 11,
    ErrorLabelNotFound = 12,
    ErrorInvalidValue = 13,
    ErrorUnknownSubCommand = 14,
    ErrorUntilWithoutRepeat = 15,
    ErrorOptionNotAccepted = 16,
    ErrorDialogExists = 17,
    ErrorListIndexOutOfRange = 19,
    ErrorPictureNotLoaded = 20,
    ErrorControlNotCreated = 21,
    ErrorNoDialog = 22,
    ErrorInvalidControl = 23,
    ErrorNotANumber = 25,
    ErrorCalculationFailed = 26,
    ErrorExtensionException = 27,
    ErrorExtensionNotLoaded = 28,
};

struct ErrorMeaning {
    std::int32_t code;
    std::string_view meaning;
};

// What each code means, as the diagnostics line on standard error says it.
inline constexpr ErrorMeaning ErrorMeanings[] = {
    { ErrorUnknownCommand, "unknown command" },
    { ErrorRequiredArgumentMissing, "a required argument or word is missing or empty" },
    { ErrorStyleDefinedTwice, "this style is already defined" },
    { ErrorInvalidList, "not a usable list" },
    { ErrorInvalidAssignmentTarget, "the target cannot take a value" },
    { ErrorAssignmentWithoutEquals, "an assignment needs \"=\" after the variable" },
    { ErrorUnknownFunction, "unknown function" },
    { ErrorFunctionWithoutParenthesis, "a function name needs \"(\" after it on the same line" },
    { ErrorBlockWithoutEnd, "no matching END before the end of the script" },
    { ErrorNestingTooDeep, "more than 7 nested GOSUB calls or REPEAT loops" },
    { ErrorFunctionArgumentMissing, "a required function argument is empty" },
    { ErrorLabelNotFound, "no such label" },
    { ErrorInvalidValue, "an invalid value" },
    { ErrorUnknownSubCommand, "unknown sub-command or option word" },
    { ErrorUntilWithoutRepeat, "UNTIL without an open REPEAT" },
    { ErrorOptionNotAccepted, "this control does not take that option" },
    { ErrorDialogExists, "a dialog already exists" },
    { ErrorListIndexOutOfRange, "the item number is outside the list" },
    { ErrorPictureNotLoaded, "the picture or icon cannot be loaded" },
    { ErrorControlNotCreated, "the control cannot be created" },
    { ErrorNoDialog, "there is no dialog" },
    { ErrorInvalidControl, "no such control, or the control cannot do this" },
    { ErrorNotANumber, "not a number" },
    { ErrorCalculationFailed, "the calculation failed" },
    { ErrorExtensionException, "the extension failed inside its procedure" },
    { ErrorExtensionNotLoaded, "the extension library cannot be loaded" },
};

// Any other positive code comes from an extension.
inline constexpr std::string_view ExtensionErrorMeaning = "error reported by an extension";

// What a diagnostic adds to the meaning: the name that was missing, where a library was
// looked for, the system's reason. Each is followed by the name or the reason.
inline constexpr std::string_view NoSuchLabelDetail = "no label :";
inline constexpr std::string_view NoSuchControlDetail = "no control named ";
inline constexpr std::string_view TooManyExtensionsDetail = "no more than 4 libraries are loaded at once";
inline constexpr std::string_view NoExtensionNamedDetail = "no library named";
inline constexpr std::string_view ExtensionNotFoundDetail = "no library found; looked for ";
inline constexpr std::string_view ExtensionSearchedDetail = " (through the system's library search)";
inline constexpr std::string_view ExtensionNotLoadableDetail = " (there, but no library this system can load)";
inline constexpr std::string_view ExtensionWithoutInitDetail = " has no Init";
inline constexpr std::string_view ExtensionWithoutRoomDetail = "'s Init announced no room for arguments";
inline constexpr std::string_view ExtensionWithoutWordDetail = "'s Init gave no command word";
inline constexpr std::string_view FileYearOutOfRangeDetail = "a file date is from 1980 to 2099";

constexpr std::string_view MeaningOfError(std::int32_t code)
{
    for (ErrorMeaning const& entry : ErrorMeanings) {
        if (entry.code == code)
            return entry.meaning;
    }
    return ExtensionErrorMeaning;
}

}
