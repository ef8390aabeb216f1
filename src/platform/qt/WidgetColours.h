#pragma once

#include <QPalette>

namespace velmora {

// Set for the active and inactive window only: a disabled control keeps its grayed look.
inline void SetEnabledColour(QPalette& palette, QPalette::ColorRole role, QColor const& colour)
{
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
}

// A field's colours: its text on its base, as edit fields and lists show them.
inline void PaintFieldColours(QPalette& palette, QColor const& background, QColor const& foreground)
{
    palette.setColor(QPalette::Base, background);
    SetEnabledColour(palette, QPalette::Text, foreground);
}

}
