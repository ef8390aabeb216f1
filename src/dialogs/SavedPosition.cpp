/*
 * Saves and restores the dialog window's state and position as four-byte little-endian DWORD
 * values named State, Top and Left, under one registry key per program. StorePosition writes the
 * state every time but writes the position only for a normal window. RestorePosition reads these
 * values back and then maximises the window, moves it, or leaves it alone.
 */
#include "dialogs/SavedPosition.h"

#include "interp/Runtime.h"
#include "platform/DialogWindow.h"
#include "platform/Ports.h"
#include "platform/RegistryStore.h"
#include "platform/UserInterface.h"

#include <string>

namespace velmora {

namespace {

constexpr std::string_view PositionKeyPrefix = "Software\\Tarnwick\\Velmora\\2.0\\";

std::string PositionKey(Runtime const& runtime)
{
    return std::string(PositionKeyPrefix) + runtime.SavedPositionKey;
}

std::int32_t ReadPositionValue(Runtime& runtime, std::string_view name, std::int32_t fallback)
{
    auto value = runtime.ports.registry.ReadValue(RegistryRoot::CurrentUser, PositionKey(runtime), name);
    // A value of another type, or one shorter than four bytes, counts as missing and gives the
    // fallback.
    if (!value || value->type != RegDword || value->data.size() < 4)
        return fallback;
    std::uint32_t number = 0;
    // Byte 3 is shifted in first, so byte 0 ends up lowest: the bytes 10 00 00 00 read as 16.
    for (int index = 3; index >= 0; --index)
        number = number << 8 | static_cast<unsigned char>(value->data[static_cast<std::size_t>(index)]);
    return static_cast<std::int32_t>(number);
}

void WritePositionValue(Runtime& runtime, std::string_view name, std::int32_t number)
{
    std::string bytes(4, '\0');
    auto unsignedNumber = static_cast<std::uint32_t>(number);
    for (std::size_t index = 0; index < 4; ++index)
        bytes[index] = static_cast<char>((unsignedNumber >> (8 * index)) & 0xFF);
    (void)runtime.ports.registry.WriteValue(RegistryRoot::CurrentUser, PositionKey(runtime), name, RegistryValue { RegDword, bytes });
}

}

void RestorePosition(Runtime& runtime, DialogWindow& window)
{
    ScreenFacts screen = runtime.ports.userInterface.PrimaryScreen();
    std::int32_t top = ReadPositionValue(runtime, "Top", 9999);
    // Nothing stored reads as 9999, so on any screen less than 9999 high the window stays where it
    // is; so does a stored top at or past the screen's bottom.
    if (top >= screen.height)
        return;
    std::int32_t state = ReadPositionValue(runtime, "State", 0);
    // A minimised window comes back in its normal state; a maximised one keeps the
    // normal position it had.
    if (state == 2) {
        window.SetState(WindowState::Maximised);
        return;
    }
    // A left beyond the right edge keeps the window's own left, as the design placed it.
    std::int32_t left = ReadPositionValue(runtime, "Left", 0);
    // Move takes the top first. A stored left of 3000 on a 1920-wide screen keeps the window's
    // current left.
    window.Move(top, left < screen.width ? left : window.Left());
}

void StorePosition(Runtime& runtime, DialogWindow& window)
{
    WindowState state = window.State();
    WritePositionValue(runtime, "State", static_cast<std::int32_t>(state));
    if (state != WindowState::Normal)
        return;
    WritePositionValue(runtime, "Top", window.Top());
    WritePositionValue(runtime, "Left", window.Left());
}

}
