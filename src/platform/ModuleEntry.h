#pragma once

// The contract between the runtime and the modules it loads on first need (the toolkit,
// the window system, sounds, power control), so that scripts that never use a module
// never pay for it.
//
// Texts cross this boundary as std::string and ports are C++ objects: the runtime and
// its modules must come from one build with one compiler and one libstdc++. The entry
// carries what the loader checks before it trusts the module: the interface version
// and the build identity. docs/platform.md says more.

// ModuleInterfaceVersion: written by CMake from the port headers, so that it changes with
// any of them.
#include "ModuleInterface.h"

#include <cstdint>

namespace velmora {

#define VELMORA_MODULE_TEXT(value) #value
#define VELMORA_MODULE_QUOTE(value) VELMORA_MODULE_TEXT(value)
#if defined(__GLIBCXX__)
#define VELMORA_MODULE_LIBRARY " libstdc++ " VELMORA_MODULE_QUOTE(__GLIBCXX__)
#elif defined(_LIBCPP_VERSION)
#define VELMORA_MODULE_LIBRARY " libc++ " VELMORA_MODULE_QUOTE(_LIBCPP_VERSION)
#else
#define VELMORA_MODULE_LIBRARY ""
#endif
#if defined(__VERSION__)
#define VELMORA_MODULE_COMPILER __VERSION__
#elif defined(_MSC_FULL_VER)
#define VELMORA_MODULE_COMPILER "MSVC " VELMORA_MODULE_QUOTE(_MSC_FULL_VER)
#else
#define VELMORA_MODULE_COMPILER "unknown"
#endif
// The compiler and C++ library both sides were built with: a module from another build
// could hand over strings and objects laid out differently.
inline constexpr char ModuleBuildIdentity[] = "compiler " VELMORA_MODULE_COMPILER VELMORA_MODULE_LIBRARY;
#undef VELMORA_MODULE_COMPILER
#undef VELMORA_MODULE_LIBRARY
#undef VELMORA_MODULE_QUOTE
#undef VELMORA_MODULE_TEXT

// What every module is told when it makes a port.
struct ModuleSettings {
    bool offscreen { false };  // test mode without a display: draw nowhere
    char const* applicationTitle { "" };
    char const* applicationIcon { "" };  // empty: the built-in icon
};

struct ModuleEntry {
    // First, so that the loader can read it from a module of any other version.
    std::uint32_t interfaceVersion;
    char const* buildIdentity;
    // A new port of the kind named (a port class's ModulePortName), owned by the caller
    // and deleted through the port's virtual destructor; null when the module offers no
    // such port or cannot make it.
    void* (*createPort)(char const* portName, ModuleSettings const* settings);
};

}

// Every module exports this function, returning an entry that lives as long as the module.
#define VELMORA_MODULE_ENTRY "VelmoraModuleEntry"

extern "C" {
using VelmoraModuleEntryFunction = velmora::ModuleEntry const* (*)();
}
