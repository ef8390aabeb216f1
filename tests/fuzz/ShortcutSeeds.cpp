// Writes the shortcut reader fuzzer's seeds: shortcuts of our writer and ones in the
// layout Windows writes, built as the unit tests build them. Usage: velmora-shortcut-seeds FOLDER

#include "../unit/ShortcutBuilder.h"
#include "shortcuts/ShellLinkWriter.h"

#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

int main(int argumentCount, char** arguments)
{
    using namespace velmora::testing;
    if (argumentCount != 2) {
        std::cerr << "usage: velmora-shortcut-seeds FOLDER\n";
        return 2;
    }
    std::string folder = arguments[1];

    velmora::ShellLink full;
    full.target = "/opt/Äpp/app";
    full.description = "Demo 🎉";
    full.relativePath = "../app";
    full.workingDirectory = "/opt/Äpp";
    full.arguments = "--go \"a b\"";
    full.iconLocation = "/opt/Äpp/app.png";
    full.showCommand = 3;
    velmora::ShellLink plain;
    plain.target = "/usr/bin/true";

    WindowsShortcut unicodePath;
    unicodePath.localBasePath = "C:\\?.exe";
    unicodePath.localBasePathUnicode = Utf16Bytes(u"C:\\日.exe");
    unicodePath.pathSuffix = "x";
    WindowsShortcut network;
    network.networkName = "\\\\server\\share";
    network.pathSuffix = "run.bat";
    network.strings = { { 0x4, "ANSI \x80" }, { 0x20, "/s" } };

    std::vector<std::pair<std::string, std::string>> seeds {
        { "ours-full.lnk", velmora::ShellLinkWriter::Write(full).value_or("") },
        { "ours-plain.lnk", velmora::ShellLinkWriter::Write(plain).value_or("") },
        { "windows-program-files.lnk", BuildShortcut(ProgramFilesShortcut()).file },
        { "windows-unicode-path.lnk", BuildShortcut(unicodePath).file },
        { "windows-network.lnk", BuildShortcut(network).file },
    };
    for (auto const& [name, bytes] : seeds) {
        std::ofstream out(folder + "/" + name, std::ios::binary);
        out << bytes;
        if (bytes.empty() || !out) {
            std::cerr << "velmora-shortcut-seeds: cannot write " << name << " into " << folder << "\n";
            return 1;
        }
    }
    return 0;
}
