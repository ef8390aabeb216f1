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

namespace velmora {

namespace {

// The kinds of row: a function whose result comes from its arguments alone, one that
// reads or changes anything else, and one of those that fails without an open dialog.
constexpr FunctionFlags ArgumentsOnly = FunctionFlags::ReadsOnlyArguments;
constexpr FunctionFlags ReadsState = FunctionFlags::None;
constexpr FunctionFlags NeedsDialog = FunctionFlags::NeedsDialog;

constexpr std::string_view UpToCWords = "ASCHRASKCLICKCOUNTCRCURDIRALTCTRLBOTH";
constexpr auto UpToC = PlacedRows<FunctionEntry>(UpToCWords, {
    { "ASC", AsciiCodeFunction, ArgumentsOnly },
    { "CHR", CharacterFunction, ArgumentsOnly },
    { "ASK", QuestionFunction, ReadsState, AskStyle },
    { "CLICK", LastClickFunction, ReadsState },
    { "COUNT", CountFunction, ReadsState },
    { "CR", FixedCharacterFunction, ArgumentsOnly, 13 },
    { "CURDIR", CurrentDirectoryFunction, ReadsState },
    { "ALT", KeyWrapFunction, ReadsState, 254 },
    { "CTRL", KeyWrapFunction, ReadsState, 252 },
    { "BOTH", BothFunction, ArgumentsOnly },
});

constexpr std::string_view LetterDWords = "DIVDDEITEMDIFFDLGTEXTDATETIMEDIRDLG";
constexpr auto LetterD = PlacedRows<FunctionEntry>(LetterDWords, {
    { "DIV", NumericFunction, ArgumentsOnly, OperationDivide },
    { "DDEITEM", DdeItemFunction, ReadsState },
    { "DIFF", NumericFunction, ArgumentsOnly, OperationDifference },
    { "DLGTEXT", DialogTextFunction, NeedsDialog },
    { "DATETIME", DateTimeFunction, ReadsState },
    { "DIRDLG", FolderChooserFunction, NeedsDialog },
});

constexpr std::string_view EToGWords = "EQUALFILENVEVENTEXTGREATERFADDFSUBFMULFDIVFLNFEXPFORMATFILEDLGESCERRORFSQTFSINFCOSFATN";
constexpr auto EToG = PlacedRows<FunctionEntry>(EToGWords, {
    { "EQUAL", CompareFunction, ArgumentsOnly, OperationEqual },
    { "FILE", FileFunction, ReadsState },
    { "ENV", EnvironmentFunction, ReadsState },
    { "EVENT", EventFunction, ReadsState },
    { "EXT", FileNamePartFunction, ReadsState, PartExtension },
    { "GREATER", CompareFunction, ArgumentsOnly, OperationGreater },
    { "FADD", NumericFunction, ArgumentsOnly, OperationFloatAdd },
    { "FSUB", NumericFunction, ArgumentsOnly, OperationFloatSubtract },
    { "FMUL", NumericFunction, ArgumentsOnly, OperationFloatMultiply },
    { "FDIV", NumericFunction, ArgumentsOnly, OperationFloatDivide },
    { "FLN", NumericFunction, ArgumentsOnly, OperationLogarithm },
    { "FEXP", NumericFunction, ArgumentsOnly, OperationExponential },
    { "FORMAT", NumericFunction, ArgumentsOnly, OperationFormat },
    { "FILEDLG", FileChooserFunction, NeedsDialog },
    { "ESC", FixedCharacterFunction, ArgumentsOnly, 27 },
    { "ERROR", ErrorFunction, ReadsState },
    { "FSQT", NumericFunction, ArgumentsOnly, OperationSquareRoot },
    { "FSIN", NumericFunction, ArgumentsOnly, OperationSine },
    { "FCOS", NumericFunction, ArgumentsOnly, OperationCosine },
    { "FATN", NumericFunction, ArgumentsOnly, OperationArcTangent },
});

constexpr std::string_view HToMWords = "INIREADINPUTITEMATCHLENMCINDEXKEYHEXMOUSEPOSMSGBOXLOWER";
constexpr auto HToM = PlacedRows<FunctionEntry>(HToMWords, {
    { "INIREAD", IniReadFunction, ReadsState },
    { "INPUT", InputFunction, ReadsState },
    { "ITEM", ItemFunction, ReadsState },
    { "MATCH", MatchFunction, ReadsState },
    { "LEN", LengthFunction, ArgumentsOnly },
    { "MCI", MediaCommandFunction, ReadsState },
    { "INDEX", IndexFunction, ReadsState },
    { "KEY", KeyFunction, ReadsState },
    { "HEX", HexadecimalFunction, ArgumentsOnly },
    { "MOUSEPOS", MousePositionFunction, ReadsState },
    { "MSGBOX", MessageBoxFunction, ReadsState },
    { "LOWER", LowerFunction, ArgumentsOnly },
});

constexpr std::string_view NToOWords = "OKNAMENEXTNOTNULLNUMERIC";
constexpr auto NToO = PlacedRows<FunctionEntry>(NToOWords, {
    { "OK", SuccessFunction, ReadsState },
    { "NAME", FileNamePartFunction, ReadsState, PartName },
    { "NEXT", ItemFunction, ReadsState, 1 },
    { "NOT", EmptyFunction, ArgumentsOnly },
    { "NULL", EmptyFunction, ArgumentsOnly },
    { "NUMERIC", NumericFunction, ArgumentsOnly, OperationNumeric },
});

constexpr std::string_view PToRWords = "PREDPOSPRODQUERYREGREADRETCODEPATH";
constexpr auto PToR = PlacedRows<FunctionEntry>(PToRWords, {
    { "PRED", NumericFunction, ArgumentsOnly, OperationPredecessor },
    { "POS", PositionFunction, ArgumentsOnly },
    { "PROD", NumericFunction, ArgumentsOnly, OperationProduct },
    { "QUERY", QuestionFunction, ReadsState, QueryStyle },
    { "REGREAD", RegistryReadFunction, ReadsState },
    { "RETCODE", ReturnCodeFunction, ReadsState },
    { "PATH", FileNamePartFunction, ReadsState, PartPath },
});

constexpr std::string_view SToTWords = "SUMSUCCSUBSTRDELSTRINSYSINFOSHIFTABTRIMSENDMSGSTRBUFSHORTNAME";
constexpr auto SToT = PlacedRows<FunctionEntry>(SToTWords, {
    { "SUM", NumericFunction, ArgumentsOnly, OperationSum },
    { "SUCC", NumericFunction, ArgumentsOnly, OperationSuccessor },
    { "SUBSTR", SubstringFunction, ArgumentsOnly, OperationSubstring },
    { "STRDEL", SubstringFunction, ArgumentsOnly, OperationDelete },
    { "STRINS", SubstringFunction, ArgumentsOnly, OperationInsert },
    { "SYSINFO", SystemInformationFunction, ReadsState },
    { "SHIFT", KeyWrapFunction, ReadsState, 250 },
    { "TAB", TabFunction, ArgumentsOnly },
    { "TRIM", TrimFunction, ArgumentsOnly },
    { "SENDMSG", SendMessageFunction, ReadsState },
    { "STRBUF", SharedBufferFunction, ReadsState },
    { "SHORTNAME", ShortNameFunction, ReadsState },
});

constexpr std::string_view UAndAboveWords = "ZEROUPPERWINEXISTSWINDIRWINPOSVOLINFOWINACTIVERINFOWINTEXTWINCLASSWINATPOINT";
constexpr auto UAndAbove = PlacedRows<FunctionEntry>(UAndAboveWords, {
    { "ZERO", ZeroFunction, ArgumentsOnly },
    { "UPPER", UpperFunction, ArgumentsOnly },
    { "WINEXISTS", WindowExistsFunction, ReadsState },
    { "WINDIR", WindowsDirectoryFunction, ReadsState },
    { "WINPOS", WindowPositionFunction, ReadsState },
    { "VOLINFO", VolumeInformationFunction, ReadsState },
    { "WINACTIVE", ActiveWindowFunction, ReadsState },
    { "VERINFO", VersionInformationFunction, ReadsState },
    { "WINTEXT", WindowTextFunction, ReadsState },
    { "WINCLASS", WindowClassFunction, ReadsState },
    { "WINATPOINT", WindowAtPointFunction, ReadsState },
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

bool BuiltinFunctions::Call(Runtime& runtime, FunctionHandle handle)
{
    auto const* function = static_cast<FunctionEntry const*>(handle);
    function->handler(runtime, *function);
    return true;
}

bool BuiltinFunctions::ReadsOnlyItsArguments(FunctionHandle handle) const
{
    return HasFlag(static_cast<FunctionEntry const*>(handle)->flags, FunctionFlags::ReadsOnlyArguments);
}

}
