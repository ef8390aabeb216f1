#pragma once

#include <cstdint>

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

}
