#pragma once

#include <QIcon>
#include <string>

namespace velmora {

// The icon in an image file (PNG, SVG, ICO); the built-in icon when the path is empty or
// the file holds no image Qt can read.
QIcon LoadApplicationIcon(std::string const& path);

// The runtime's own icon, drawn rather than shipped so that no file can go missing.
QIcon BuiltinApplicationIcon();

}
