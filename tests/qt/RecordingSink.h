#pragma once

#include "platform/DialogWindow.h"

#include <string>
#include <vector>

namespace velmora {

// Writes down what a dialog window reports, one short line per event, in order.
class RecordingSink final : public DialogEventSink {
public:
    void ControlEvent(ControlId control, ControlEventKind kind) override
    {
        static constexpr char const* Names[] = { "button", "click", "exit", "tray" };
        events.push_back(std::string(Names[static_cast<int>(kind)]) + " " + std::to_string(control));
    }
    void PictureClicked(ControlId control, MouseButton button, int x, int y) override
    {
        static constexpr char const* Names[] = { "left", "right", "middle" };
        events.push_back("picture " + std::to_string(control) + " " + Names[static_cast<int>(button)] + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void MenuChosen(std::string const& caption) override { events.push_back("menu " + caption); }
    void FilesDropped(std::vector<std::string> const& paths) override
    {
        std::string line = "drop";
        for (std::string const& path : paths)
            line += " " + path;
        events.push_back(line);
    }
    void CloseRequested() override { events.push_back("close"); }

    std::vector<std::string> events;
};

}
