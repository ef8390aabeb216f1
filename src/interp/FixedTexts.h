#pragma once

#include <string_view>

namespace velmora {

// The runtime's own texts, in one place.
inline constexpr std::string_view ApplicationTitle = "Velmora";
// The names under which the program is the runtime rather than a packed script; the
// first is also how it names itself on standard error.
inline constexpr std::string_view RuntimeName = "velmora";
inline constexpr std::string_view StandAloneRuntimeName = "qzrun";
inline constexpr std::string_view VersionText = "2.22 / 32-bit";
inline constexpr std::string_view CopyrightNotice = "Copyright (C) 2026 The Velmora developers";
// The runtime is free software; the about box and every --version say under which licence.
inline constexpr std::string_view LicenceNotice = "Free to use under the MIT licence";
// Run as a script line, so neither notice may hold a comma, a per cent sign or an at sign.
inline constexpr std::string_view AboutLine
    = "INFO Velmora 2.22 / 32-bit Runtime@CR()Copyright (C) 2026 The Velmora developers@CR()Free to use under the MIT licence";
static_assert(AboutLine.ends_with(LicenceNotice) && AboutLine.find(CopyrightNotice) != std::string_view::npos);
inline constexpr std::string_view RunTimeErrorReport = "Run time error %3d\rat line %3d";
inline constexpr std::string_view UnexpectedErrorReport = "Unexpected error\rat line %3d";
inline constexpr std::string_view UnexpectedErrorMeaning = "the runtime failed while running this line";
inline constexpr std::string_view CannotOpenScriptLine = "WARN Cannot open EXE file.";
inline constexpr std::string_view CorruptScriptLine = "WARN Exe is corrupt.";
inline constexpr std::string_view SavedPositionPrefix = "UserScripts\\";
inline constexpr std::string_view IniSectionPrefixStart = "Program\\";
inline constexpr std::string_view DefaultIniFileName = "QZ16.INI";

// Asked before a double-clicked script without the executable bit runs; the path follows.
inline constexpr std::string_view RunThisScriptQuestion = "Run this script?";
inline constexpr std::string_view RunThisScriptHint
    = "It is not marked executable, so it may have come from anywhere. Run it only if you trust it; "
      "to read or change it, open it with your text editor instead. Once it is marked executable, "
      "it runs without this question.";

inline constexpr int StyleWarning = 48;
// Yes and No, a question mark, No the default: Enter does not run it.
inline constexpr int StyleRunQuestion = 4 + 32 + 256;
inline constexpr int AnswerYes = 6;
inline constexpr int StyleInformation = 64;

}
