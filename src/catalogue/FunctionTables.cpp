#include "catalogue/BuiltinFunctions.h"

#include "system/DateFileFunctions.h"
#include "dialogs/DialogFunctions.h"
#include "boxes/InteractionFunctions.h"
#include "lists/ListFunctions.h"
#include "functions/NumericFunctions.h"
#include "functions/RunStateFunctions.h"
#include "functions/StringFunctions.h"
#include "system/SystemFunctions.h"
#include "system/IniFiles.h"
#include "system/VersionFunction.h"
#include "system/FileCommands.h"
#include "system/Registry.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "platform/Console.h"
#include "platform/Ports.h"


namespace velmora {

namespace {

constexpr FunctionEntry UpToC[] = {
    { 1, "ASC", AsciiCodeFunction },
    { 3, "CHR", CharacterFunction },
    { 6, "ASK", QuestionFunction, AskStyle },
    { 9, "CLICK", LastClickFunction },
    { 14, "COUNT", CountFunction },
    { 19, "CR", FixedCharacterFunction, 13 },
    { 21, "CURDIR", CurrentDirectoryFunction },
    { 27, "ALT", KeyWrapFunction, 254 },
    { 30, "CTRL", KeyWrapFunction, 252 },
    { 34, "BOTH", BothFunction },
};

constexpr FunctionEntry LetterD[] = {
    { 1, "DIV", NumericFunction, OperationDivide },
    { 4, "DDEITEM", nullptr },
    { 11, "DIFF", NumericFunction, OperationDifference },
    { 15, "DLGTEXT", DialogTextFunction },
    { 22, "DATETIME", DateTimeFunction },
    { 30, "DIRDLG", FolderChooserFunction },
};

constexpr FunctionEntry EToG[] = {
    { 1, "EQUAL", CompareFunction, OperationEqual },
    { 6, "FILE", FileFunction },
    { 9, "ENV", EnvironmentFunction },
    { 12, "EVENT", EventFunction },
    { 17, "EXT", FileNamePartFunction, PartExtension },
    { 20, "GREATER", CompareFunction, OperationGreater },
    { 27, "FADD", NumericFunction, OperationFloatAdd },
    { 31, "FSUB", NumericFunction, OperationFloatSubtract },
    { 35, "FMUL", NumericFunction, OperationFloatMultiply },
    { 39, "FDIV", NumericFunction, OperationFloatDivide },
    { 43, "FLN", NumericFunction, OperationLogarithm },
    { 46, "FEXP", NumericFunction, OperationExponential },
    { 50, "FORMAT", NumericFunction, OperationFormat },
    { 56, "FILEDLG", FileChooserFunction },
    { 63, "ESC", FixedCharacterFunction, 27 },
    { 66, "ERROR", ErrorFunction },
    { 71, "FSQT", NumericFunction, OperationSquareRoot },
    { 75, "FSIN", NumericFunction, OperationSine },
    { 79, "FCOS", NumericFunction, OperationCosine },
    { 83, "FATN", NumericFunction, OperationArcTangent },
};

constexpr FunctionEntry HToM[] = {
    { 1, "INIREAD", IniReadFunction },
    { 8, "INPUT", InputFunction },
    { 13, "ITEM", ItemFunction },
    { 16, "MATCH", MatchFunction },
    { 21, "LEN", LengthFunction },
    { 24, "MCI", nullptr },
    { 26, "INDEX", IndexFunction },
    { 31, "KEY", KeyFunction },
    { 34, "HEX", HexadecimalFunction },
    { 37, "MOUSEPOS", MousePositionFunction },
    { 45, "MSGBOX", MessageBoxFunction },
    { 51, "LOWER", LowerFunction },
};

constexpr FunctionEntry NToO[] = {
    { 1, "OK", SuccessFunction },
    { 3, "NAME", FileNamePartFunction, PartName },
    { 7, "NEXT", ItemFunction, 1 },
    { 11, "NOT", EmptyFunction },
    { 14, "NULL", EmptyFunction },
    { 18, "NUMERIC", NumericFunction, OperationNumeric },
};

constexpr FunctionEntry PToR[] = {
    { 1, "PRED", NumericFunction, OperationPredecessor },
    { 5, "POS", PositionFunction },
    { 8, "PROD", NumericFunction, OperationProduct },
    { 12, "QUERY", QuestionFunction, QueryStyle },
    { 17, "REGREAD", RegistryReadFunction },
    { 24, "RETCODE", ReturnCodeFunction },
    { 31, "PATH", FileNamePartFunction, PartPath },
};

constexpr FunctionEntry SToT[] = {
    { 1, "SUM", NumericFunction, OperationSum },
    { 4, "SUCC", NumericFunction, OperationSuccessor },
    { 8, "SUBSTR", SubstringFunction, OperationSubstring },
    { 11, "STRDEL", SubstringFunction, OperationDelete },
    { 17, "STRINS", SubstringFunction, OperationInsert },
    { 22, "SYSINFO", SystemInformationFunction },
    { 29, "SHIFT", KeyWrapFunction, 250 },
    { 33, "TAB", TabFunction },
    { 36, "TRIM", TrimFunction },
    { 40, "SENDMSG", nullptr },
    { 47, "STRBUF", SharedBufferFunction },
    { 53, "SHORTNAME", ShortNameFunction },
};

constexpr FunctionEntry UAndAbove[] = {
    { 1, "ZERO", ZeroFunction },
    { 5, "UPPER", UpperFunction },
    { 10, "WINEXISTS", nullptr },
    { 19, "WINDIR", WindowsDirectoryFunction },
    { 25, "WINPOS", nullptr },
    { 31, "VOLINFO", VolumeInformationFunction },
    { 38, "WINACTIVE", nullptr },
    { 45, "VERINFO", VersionInformationFunction },
    { 52, "WINTEXT", nullptr },
    { 59, "WINCLASS", nullptr },
    { 67, "WINATPOINT", nullptr },
};

using FunctionTable = KeywordTableOf<FunctionEntry>;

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
    return TableFor(name.front()).Find(name);
}

bool BuiltinFunctions::Call(Runtime& runtime, FunctionHandle handle)
{
    auto const* function = static_cast<FunctionEntry const*>(handle);
    if (!function->handler) {
        runtime.ports.console.WriteError("velmora: line " + std::to_string(runtime.CurrentLine + 1) + ": the function @" + std::string(function->name)
            + " is not available in this build of the runtime yet");
        return false;
    }
    function->handler(runtime, *function);
    return true;
}

}
