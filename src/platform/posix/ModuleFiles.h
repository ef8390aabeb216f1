#pragma once

// The runtime's modules, one list for the runtime that loads them and for velmora-pack,
// whose --bundle ships every one of them: a script may reach any of them at run time.
namespace velmora::modulefiles {

// Boxes, the dialog window and conversations (Qt).
inline constexpr char Toolkit[] = "velmora-qt.so";
// Other programs' windows and synthesised input (Xlib and XTest), when a script names a window.
inline constexpr char Window[] = "velmora-x11.so";
// Sounds (SDL2_mixer) and power control (libdbus).
inline constexpr char Sound[] = "velmora-sound.so";
inline constexpr char Power[] = "velmora-power.so";

// Those this build makes: the sound and power modules only where their libraries were found.
inline constexpr char const* Built[] = {
    Toolkit,
    Window,
#if defined(VELMORA_SOUND_MODULE)
    Sound,
#endif
#if defined(VELMORA_POWER_MODULE)
    Power,
#endif
};

}
