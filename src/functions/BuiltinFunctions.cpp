#include "functions/BuiltinFunctions.h"

#include "functions/StringFunctions.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "platform/Console.h"
#include "platform/Ports.h"

#include <span>

namespace velmora {

namespace {

constexpr FunctionEntry UpToC[] = {
    { 1, "ASC", nullptr },
    { 3, "CHR", nullptr },
    { 6, "ASK", nullptr },
    { 9, "CLICK", nullptr },
    { 14, "COUNT", nullptr },
    { 19, "CR", CarriageReturnFunction },
    { 21, "CURDIR", nullptr },
    { 27, "ALT", nullptr },
    { 30, "CTRL", nullptr },
    { 34, "BOTH", nullptr },
};

constexpr FunctionEntry LetterD[] = {
    { 1, "DIV", nullptr },
    { 4, "DDEITEM", nullptr },
    { 11, "DIFF", nullptr },
    { 15, "DLGTEXT", nullptr },
    { 22, "DATETIME", nullptr },
    { 30, "DIRDLG", nullptr },
};

constexpr FunctionEntry EToG[] = {
    { 1, "EQUAL", nullptr },
    { 6, "FILE", nullptr },
    { 9, "ENV", nullptr },
    { 12, "EVENT", nullptr },
    { 17, "EXT", nullptr },
    { 20, "GREATER", nullptr },
    { 27, "FADD", nullptr },
    { 31, "FSUB", nullptr },
    { 35, "FMUL", nullptr },
    { 39, "FDIV", nullptr },
    { 43, "FLN", nullptr },
    { 46, "FEXP", nullptr },
    { 50, "FORMAT", nullptr },
    { 56, "FILEDLG", nullptr },
    { 63, "ESC", nullptr },
    { 66, "ERROR", nullptr },
    { 71, "FSQT", nullptr },
    { 75, "FSIN", nullptr },
    { 79, "FCOS", nullptr },
    { 83, "FATN", nullptr },
};

constexpr FunctionEntry HToM[] = {
    { 1, "INIREAD", nullptr },
    { 8, "INPUT", nullptr },
    { 13, "ITEM", nullptr },
    { 16, "MATCH", nullptr },
    { 21, "LEN", nullptr },
    { 24, "MCI", nullptr },
    { 26, "INDEX", nullptr },
    { 31, "KEY", nullptr },
    { 34, "HEX", nullptr },
    { 37, "MOUSEPOS", nullptr },
    { 45, "MSGBOX", nullptr },
    { 51, "LOWER", nullptr },
};

constexpr FunctionEntry NToO[] = {
    { 1, "OK", nullptr },
    { 3, "NAME", nullptr },
    { 7, "NEXT", nullptr },
    { 11, "NOT", nullptr },
    { 14, "NULL", nullptr },
    { 18, "NUMERIC", nullptr },
};

constexpr FunctionEntry PToR[] = {
    { 1, "PRED", nullptr },
    { 5, "POS", nullptr },
    { 8, "PROD", nullptr },
    { 12, "QUERY", nullptr },
    { 17, "REGREAD", nullptr },
    { 24, "RETCODE", nullptr },
    { 31, "PATH", nullptr },
};

constexpr FunctionEntry SToT[] = {
    { 1, "SUM", nullptr },
    { 4, "SUCC", nullptr },
    { 8, "SUBSTR", nullptr },
    { 11, "STRDEL", nullptr },
    { 17, "STRINS", nullptr },
    { 22, "SYSINFO", nullptr },
    { 29, "SHIFT", nullptr },
    { 33, "TAB", nullptr },
    { 36, "TRIM", nullptr },
    { 40, "SENDMSG", nullptr },
    { 47, "STRBUF", nullptr },
    { 53, "SHORTNAME", nullptr },
};

constexpr FunctionEntry UAndAbove[] = {
    { 1, "ZERO", nullptr },
    { 5, "UPPER", nullptr },
    { 10, "WINEXISTS", nullptr },
    { 19, "WINDIR", nullptr },
    { 25, "WINPOS", nullptr },
    { 31, "VOLINFO", nullptr },
    { 38, "WINACTIVE", nullptr },
    { 45, "VERINFO", nullptr },
    { 52, "WINTEXT", nullptr },
    { 59, "WINCLASS", nullptr },
    { 67, "WINATPOINT", nullptr },
};

struct FunctionTable {
    std::string_view keywords;
    std::span<FunctionEntry const> entries;
};

constexpr FunctionTable FunctionTables[] = {
    { "ASCHRASKCLICKCOUNTCRCURDIRALTCTRLBOTH", UpToC },
    { "DIVDDEITEMDIFFDLGTEXTDATETIMEDIRDLG", LetterD },
    { "EQUALFILENVEVENTEXTGREATERFADDFSUBFMULFDIVFLNFEXPFORMATFILEDLGESCERRORFSQTFSINFCOSFATN", EToG },
    { "INIREADINPUTITEMATCHLENMCINDEXKEYHEXMOUSEPOSMSGBOXLOWER", HToM },
    { "OKNAMENEXTNOTNULLNUMERIC", NToO },
    { "PREDPOSPRODQUERYREGREADRETCODEPATH", PToR },
    { "SUMSUCCSUBSTRDELSTRINSYSINFOSHIFTABTRIMSENDMSGSTRBUFSHORTNAME", SToT },
    { "ZEROUPPERWINEXISTSWINDIRWINPOSVOLINFOWINACTIVERINFOWINTEXTWINCLASSWINATPOINT", UAndAbove },
};

// The first character picks the table, compared as an unsigned byte.
FunctionTable const& TableFor(char first)
{
    auto code = static_cast<unsigned char>(first);
    if (code <= 'C')
        return FunctionTables[0];
    if (code == 'D')
        return FunctionTables[1];
    if (code <= 'G')
        return FunctionTables[2];
    if (code <= 'M')
        return FunctionTables[3];
    if (code <= 'O')
        return FunctionTables[4];
    if (code <= 'R')
        return FunctionTables[5];
    if (code <= 'T')
        return FunctionTables[6];
    return FunctionTables[7];
}

}

FunctionEntry const* FindFunction(std::string_view name)
{
    if (name.empty())
        return nullptr;
    FunctionTable const& table = TableFor(name.front());
    int position = KeywordPosition(table.keywords, name);
    for (FunctionEntry const& entry : table.entries) {
        if (entry.position == position)
            return &entry;
    }
    return nullptr;
}

bool BuiltinFunctions::Evaluate(Runtime& runtime, std::string_view name)
{
    FunctionEntry const* function = FindFunction(name);
    if (!function)
        return false;
    if (!function->handler) {
        runtime.ports.console.WriteError("velmora: line " + std::to_string(runtime.CurrentLine + 1) + ": the function @" + std::string(function->name)
            + " is not available in this build of the runtime yet");
        return false;
    }
    function->handler(runtime, *function);
    return true;
}

}
