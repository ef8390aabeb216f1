#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// A byte string as a JSON string literal: byte b becomes the character U+00bb.
std::string JsonByteString(std::string_view bytes);
// A script text as a JSON string literal a person reads: valid UTF-8 stays, any other
// byte is taken as Windows-1252; only quotes, backslashes and control characters are escaped.
std::string JsonReadableString(std::string_view bytes);

// Decodes a JSON string literal (the whole text, quotes included) to UTF-8, or nothing
// when the text is not one.
std::optional<std::string> ParseJsonString(std::string_view literal);

}
