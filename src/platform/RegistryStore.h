#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The predefined roots; the numbers are stored in the registry file and never change.
enum class RegistryRoot : std::uint8_t {
    ClassesRoot = 0,
    CurrentUser = 1,
    LocalMachine = 2,
    Users = 3,
    CurrentConfig = 5,
    DynData = 6,
};

inline constexpr RegistryRoot AllRegistryRoots[] = {
    RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser, RegistryRoot::LocalMachine,
    RegistryRoot::Users, RegistryRoot::CurrentConfig, RegistryRoot::DynData,
};

constexpr std::string_view RegistryRootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case RegistryRoot::CurrentUser:
        return "HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::Users:
        return "HKEY_USERS";
    case RegistryRoot::CurrentConfig:
        return "HKEY_CURRENT_CONFIG";
    case RegistryRoot::DynData:
        return "HKEY_DYN_DATA";
    }
    return "";
}

// Value types by their customary numbers; a store keeps any number it is given.
enum RegistryValueType : std::uint32_t {
    RegNone = 0,
    RegSz = 1,
    RegExpandSz = 2,
    RegBinary = 3,
    RegDword = 4,
    RegDwordBigEndian = 5,
    RegLink = 6,
    RegMultiSz = 7,
    RegQword = 11,
};

// A value is its type and its bytes exactly as written: texts carry their terminating
// NUL, a DWORD is four bytes, least significant first.
struct RegistryValue {
    std::uint32_t type { RegNone };
    std::string data;

    bool operator==(RegistryValue const&) const = default;
};

enum class RegistryOutcome {
    Done,
    NotFound,
    HasSubKeys,  // a key is only deleted once it has no sub-keys left
    Failed,      // the store could not be read or written, or the name is not valid
};

// The registry: keys below the roots, each with named, typed values. A key path is the
// text below its root with "\" between the key names ("Software\Maker\App"); a single
// trailing "\" is allowed. The empty path is the root itself. Key and value names are
// looked up ignoring ASCII case and kept as first written. The empty value name is the
// key's unnamed default value. Every call is complete on return and safe against other
// processes using the same store.
class RegistryStore {
public:
    virtual ~RegistryStore() = default;

    virtual bool KeyExists(RegistryRoot root, std::string_view path) = 0;
    // Creates the key and its missing parents; true when the key exists afterwards.
    virtual bool CreateKey(RegistryRoot root, std::string_view path) = 0;
    // Nothing when the key or the value does not exist or the store cannot be read.
    virtual std::optional<RegistryValue> ReadValue(RegistryRoot root, std::string_view path, std::string_view name) = 0;
    // Creates the key as needed and replaces a value of the same name, whatever its type.
    virtual bool WriteValue(RegistryRoot root, std::string_view path, std::string_view name, RegistryValue const& value) = 0;
    virtual RegistryOutcome DeleteValue(RegistryRoot root, std::string_view path, std::string_view name) = 0;
    // Removes the key with its values; refused while the key has sub-keys and for a root.
    virtual RegistryOutcome DeleteKey(RegistryRoot root, std::string_view path) = 0;
    // Names as written, in case-insensitive order; nothing when the key does not exist.
    virtual std::optional<std::vector<std::string>> SubKeyNames(RegistryRoot root, std::string_view path) = 0;
    // Names as written, in the order the values were first created.
    virtual std::optional<std::vector<std::string>> ValueNames(RegistryRoot root, std::string_view path) = 0;
};

}
