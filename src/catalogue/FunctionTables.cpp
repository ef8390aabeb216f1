#include "catalogue/BuiltinFunctions.h"

#include "conversations/Conversation.h"
#include "files/DateFileFunctions.h"
#include "dialogs/DialogFunctions.h"
#include "boxes/InteractionFunctions.h"
#include "lists/ListFunctions.h"
#include "functions/NumericFunctions.h"
#include "functions/RunStateFunctions.h"
#include "functions/StringFunctions.h"
#include "media/SoundCommands.h"
#include "system/SystemFunctions.h"
#include "settings/IniFiles.h"
#include "system/VersionFunction.h"
#include "files/FileCommands.h"
#include "settings/Registry.h"
#include "windows/WindowFunctions.h"
#include "interp/KeywordTable.h"
#include "interp/Runtime.h"
#include "platform/Console.h"
#include "platform/Ports.h"


namespace velmora {

namespace {

constexpr std::string_view UpToCWords = "ASCHRASKCLICKCOUNTCRCURDIRALTCTRLBOTH";
constexpr auto UpToC = PlacedRows<FunctionEntry>(UpToCWords, {
    { "ASC", AsciiCodeFunction },
    { "CHR", CharacterFunction },
    { "ASK", QuestionFunction, AskStyle },
    { "CLICK", LastClickFunction },
    { "COUNT", CountFunction },
    { "CR", FixedCharacterFunction, 13 },
    { "CURDIR", CurrentDirectoryFunction },
    { "ALT", KeyWrapFunction, 254 },
    { "CTRL", KeyWrapFunction, 252 },
    { "BOTH", BothFunction },
});

constexpr std::string_view LetterDWords = "DIVDDEITEMDIFFDLGTEXTDATETIMEDIRDLG";
constexpr auto LetterD = PlacedRows<FunctionEntry>(LetterDWords, {
    { "DIV", NumericFunction, OperationDivide },
    { "DDEITEM", DdeItemFunction },
    { "DIFF", NumericFunction, OperationDifference },
    { "DLGTEXT", DialogTextFunction },
    { "DATETIME", DateTimeFunction },
    { "DIRDLG", FolderChooserFunction },
});

constexpr std::string_view EToGWords = "EQUALFILENVEVENTEXTGREATERFADDFSUBFMULFDIVFLNFEXPFORMATFILEDLGESCERRORFSQTFSINFCOSFATN";
constexpr auto EToG = PlacedRows<FunctionEntry>(EToGWords, {
    { "EQUAL", CompareFunction, OperationEqual },
    { "FILE", FileFunction },
    { "ENV", EnvironmentFunction },
    { "EVENT", EventFunction },
    { "EXT", FileNamePartFunction, PartExtension },
    { "GREATER", CompareFunction, OperationGreater },
    { "FADD", NumericFunction, OperationFloatAdd },
    { "FSUB", NumericFunction, OperationFloatSubtract },
    { "FMUL", NumericFunction, OperationFloatMultiply },
    { "FDIV", NumericFunction, OperationFloatDivide },
    { "FLN", NumericFunction, OperationLogarithm },
    { "FEXP", NumericFunction, OperationExponential },
    { "FORMAT", NumericFunction, OperationFormat },
    { "FILEDLG", FileChooserFunction },
    { "ESC", FixedCharacterFunction, 27 },
    { "ERROR", ErrorFunction },
    { "FSQT", NumericFunction, OperationSquareRoot },
    { "FSIN", NumericFunction, OperationSine },
    { "FCOS", NumericFunction, OperationCosine },
    { "FATN", NumericFunction, OperationArcTangent },
});

constexpr std::string_view HToMWords = "INIREADINPUTITEMATCHLENMCINDEXKEYHEXMOUSEPOSMSGBOXLOWER";
constexpr auto HToM = PlacedRows<FunctionEntry>(HToMWords, {
    { "INIREAD", IniReadFunction },
    { "INPUT", InputFunction },
    { "ITEM", ItemFunction },
    { "MATCH", MatchFunction },
    { "LEN", LengthFunction },
    { "MCI", MediaCommandFunction },
    { "INDEX", IndexFunction },
    { "KEY", KeyFunction },
    { "HEX", HexadecimalFunction },
    { "MOUSEPOS", MousePositionFunction },
    { "MSGBOX", MessageBoxFunction },
    { "LOWER", LowerFunction },
});

constexpr std::string_view NToOWords = "OKNAMENEXTNOTNULLNUMERIC";
constexpr auto NToO = PlacedRows<FunctionEntry>(NToOWords, {
    { "OK", SuccessFunction },
    { "NAME", FileNamePartFunction, PartName },
    { "NEXT", ItemFunction, 1 },
    { "NOT", EmptyFunction },
    { "NULL", EmptyFunction },
    { "NUMERIC", NumericFunction, OperationNumeric },
});

constexpr std::string_view PToRWords = "PREDPOSPRODQUERYREGREADRETCODEPATH";
constexpr auto PToR = PlacedRows<FunctionEntry>(PToRWords, {
    { "PRED", NumericFunction, OperationPredecessor },
    { "POS", PositionFunction },
    { "PROD", NumericFunction, OperationProduct },
    { "QUERY", QuestionFunction, QueryStyle },
    { "REGREAD", RegistryReadFunction },
    { "RETCODE", ReturnCodeFunction },
    { "PATH", FileNamePartFunction, PartPath },
});

constexpr std::string_view SToTWords = "SUMSUCCSUBSTRDELSTRINSYSINFOSHIFTABTRIMSENDMSGSTRBUFSHORTNAME";
constexpr auto SToT = PlacedRows<FunctionEntry>(SToTWords, {
    { "SUM", NumericFunction, OperationSum },
    { "SUCC", NumericFunction, OperationSuccessor },
    { "SUBSTR", SubstringFunction, OperationSubstring },
    { "STRDEL", SubstringFunction, OperationDelete },
    { "STRINS", SubstringFunction, OperationInsert },
    { "SYSINFO", SystemInformationFunction },
    { "SHIFT", KeyWrapFunction, 250 },
    { "TAB", TabFunction },
    { "TRIM", TrimFunction },
    { "SENDMSG", SendMessageFunction },
    { "STRBUF", SharedBufferFunction },
    { "SHORTNAME", ShortNameFunction },
});

constexpr std::string_view UAndAboveWords = "ZEROUPPERWINEXISTSWINDIRWINPOSVOLINFOWINACTIVERINFOWINTEXTWINCLASSWINATPOINT";
constexpr auto UAndAbove = PlacedRows<FunctionEntry>(UAndAboveWords, {
    { "ZERO", ZeroFunction },
    { "UPPER", UpperFunction },
    { "WINEXISTS", WindowExistsFunction },
    { "WINDIR", WindowsDirectoryFunction },
    { "WINPOS", WindowPositionFunction },
    { "VOLINFO", VolumeInformationFunction },
    { "WINACTIVE", ActiveWindowFunction },
    { "VERINFO", VersionInformationFunction },
    { "WINTEXT", WindowTextFunction },
    { "WINCLASS", WindowClassFunction },
    { "WINATPOINT", WindowAtPointFunction },
});

using FunctionTable = KeywordTableOf<FunctionEntry>;

constexpr FunctionTable FunctionTables[] = {
    { UpToCWords, UpToC },
    { LetterDWords, LetterD },
    { EToGWords, EToG },
    { HToMWords, HToM },
    { NToOWords, NToO },
    { PToRWords, PToR },
    { SToTWords, SToT },
    { UAndAboveWords, UAndAbove },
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

std::vector<FunctionEntry const*> AllFunctions()
{
    return RowsOf(FunctionTables);
}

namespace {

// Kept apart so that the call of a present function stays a few instructions.
[[gnu::cold, gnu::noinline]] void ReportMissingFunction(Runtime& runtime, FunctionEntry const& function)
{
    runtime.ports.console.WriteError("velmora: line " + std::to_string(runtime.CurrentLine + 1) + ": the function @" + std::string(function.name)
        + " is not available in this build of the runtime yet");
}

}

bool BuiltinFunctions::Call(Runtime& runtime, FunctionHandle handle)
{
    auto const* function = static_cast<FunctionEntry const*>(handle);
    if (!function->handler) [[unlikely]] {
        ReportMissingFunction(runtime, *function);
        return false;
    }
    function->handler(runtime, *function);
    return true;
}

}
