#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Where a conversation's server is found on the session bus (docs/dde.md).
inline constexpr char DdeBusNamePrefix[] = "org.velmora.dde.";
inline constexpr char DdeObjectPath[] = "/org/velmora/dde";
inline constexpr char DdeInterface[] = "org.velmora.Dde1";

// The bus name of a service: the prefix, then the service with every character outside
// A-Z, a-z, 0-9 and "_" as one "_", and "_" before a leading digit (or in place of an
// empty service), since no element of a bus name may start with a digit or be empty.
// The service is script bytes, read as the runtime reads texts going out.
std::string DdeBusName(std::string_view service);

}
