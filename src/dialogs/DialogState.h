#pragma once

#include "dialogs/Dialog.h"
#include "interp/Runtime.h"
#include "interp/SubsystemState.h"

#include <cstdint>
#include <memory>
#include <string>

namespace velmora {

// What the dialog subsystem keeps for one run.
struct DialogState final : SubsystemState {
    static constexpr SubsystemSlot Slot = SubsystemSlot::Dialog;

    // The dialog window: absent until DIALOG CREATE; active once completely built.
    std::unique_ptr<Dialog> form;
    bool active { false };
    bool busyCursor { false };
    // The last click on a clickable picture; never reset.
    struct {
        std::string button;
        std::int32_t x { 0 };
        std::int32_t y { 0 };
    } lastClick;
    // What the file chooser keeps from one use to the next.
    struct {
        std::string filter;
        std::string title;
        std::string file;
    } fileChooser;
};

inline DialogState& DialogStateOf(Runtime& runtime)
{
    return runtime.StateOf<DialogState>();
}

}
