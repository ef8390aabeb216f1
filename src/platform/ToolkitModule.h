#pragma once

// The contract between the runtime and its toolkit module, which the runtime loads on
// first need so that scripts that show nothing never pay for the toolkit.

namespace velmora {

class UserInterface;

struct ToolkitSettings {
    bool headless { false };  // no display: the offscreen platform
    char const* applicationTitle { "" };
    char const* applicationIcon { "" };  // empty: the built-in icon
};

}

#define VELMORA_TOOLKIT_ENTRY "VelmoraCreateToolkit"

extern "C" {
using VelmoraCreateToolkitFunction = velmora::UserInterface* (*)(velmora::ToolkitSettings const* settings);
}
