#pragma once

#include "interp/FunctionCall.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct ArgumentTree;
struct FunctionEntry;
struct NumberForm;
class VariableValue;

// One part of an argument as written: literal text (quotes already taken off), a "%x"
// reference, or a call with its own arguments.
struct ArgumentPiece {
    enum class Kind : unsigned char { Text, Variable, Call };
    Kind kind { Kind::Text };
    std::string text;
    std::optional<std::int32_t> number;  // what a literal text spells as a whole number, written as IntegerToText would
    char variable { 0 };
    VariableValue const* slot { nullptr };  // the variable "%x" names, found once (null for %0)
    FunctionHandle function { nullptr };
    FunctionEntry const* entry { nullptr };  // the row to run it by, where the library allows
    NumberForm const* numberForm { nullptr };  // its computation on numbers alone, if any
    std::vector<ArgumentTree> arguments;
};

// An argument parsed once: its value is its pieces' values one after another, since an
// expansion's result is never scanned again.
struct ArgumentTree {
    std::vector<ArgumentPiece> pieces;
    // For an argument that is one piece, noted once: the number a literal spells, or the
    // variable whose kept number it is.
    std::optional<std::int32_t> literalNumber;
    VariableValue const* numberVariable { nullptr };
};

// The first argument of a line, parsed for evaluation without rewriting the line.
struct ParsedLine {
    ArgumentTree argument;
    int resumePosition { 1 };  // ScanPos after that argument and the comma ending it
    bool appendsToTarget { false };  // an assignment "%S = %S...": pieces after the first are appended
    // Those pieces when they are literal text alone, joined: appended as they stand.
    std::optional<std::string> appendedLiteral;
    VariableValue* target { nullptr };  // the variable an assignment sets, when it names one
    int labelLine { -1 };  // where a jump to a fixed label leads, found once
    bool valueIsOneCall { false };  // the argument is one call and nothing else
    // An IF or UNTIL whose condition is one call: only whether its result is empty counts.
    bool truthOfCall { false };
};

}
