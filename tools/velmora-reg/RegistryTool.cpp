#include "velmora-reg/RegistryTool.h"

#include "platform/TextEncoding.h"
#include "platform/sqlite/SqliteRegistryStore.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace velmora::registrytool {

namespace {

constexpr std::string_view Usage = R"(Usage: velmora-reg [--store FILE] COMMAND [ARGUMENTS]
Reads and changes the registry that Velmora scripts use (REGISTRY, @REGREAD).

Commands:
  list [KEY]          the sub-keys of KEY (each ending in \), then its values, one a
                      line: NAME, type and data separated by tabs; without KEY, the roots
  get KEY [NAME]      the data of value NAME; without NAME, the key's default value
  set KEY NAME [--type TYPE] DATA...
                      writes value NAME, making KEY and its parents as needed. TYPE:
                        sz         text (the default)
                        expand_sz  text with %VARIABLES% left for the reader
                        binary     hexadecimal bytes such as 01,00,ff ("" is no bytes)
                        dword      a 32-bit number: 42, -1 or 0x2a
                        multi_sz   several texts, one DATA argument each
  delete KEY [NAME]   deletes value NAME; without NAME, the key itself with its values
                      (refused while the key has sub-keys)
  export [KEY]        KEY and everything below it, without KEY the whole store, as a
                      .reg text (Windows Registry Editor Version 5.00, UTF-8)
  check               checks that the store file is sound

KEY is ROOT\path, where ROOT is one of HKEY_CLASSES_ROOT (HKCR), HKEY_CURRENT_USER
(HKCU), HKEY_LOCAL_MACHINE (HKLM), HKEY_USERS (HKU), HKEY_CURRENT_CONFIG (HKCC) or
HKEY_DYN_DATA (HKDD). Key and value names ignore case. NAME "" is the default value.
A script's DEFAULT root is HKCU\Software\Tarnwick\Velmora\2.0\UserScripts.

The store is FILE, else $VELMORA_REGISTRY, else $XDG_DATA_HOME/velmora/registry.sqlite
(XDG_DATA_HOME defaults to ~/.local/share).

velmora-reg --version prints the version of the program.

Exit codes: 0 done; 1 no such key or value, or the change was refused; 2 a bad
command line; 3 the store could not be opened, read or written.

Examples:
  velmora-reg set 'HKCU\Software\Demo' Count --type dword 42
  velmora-reg get 'HKCU\Software\Demo' Count
  velmora-reg export 'HKCU\Software\Demo' > demo.reg
)";

struct RootSpelling {
    std::string_view shortName;
    RegistryRoot root;
};

constexpr RootSpelling ShortRootNames[] = {
    { "HKCR", RegistryRoot::ClassesRoot },
    { "HKCU", RegistryRoot::CurrentUser },
    { "HKLM", RegistryRoot::LocalMachine },
    { "HKU", RegistryRoot::Users },
    { "HKCC", RegistryRoot::CurrentConfig },
    { "HKDD", RegistryRoot::DynData },
};

struct TypeSpelling {
    std::string_view option;
    std::string_view name;
    std::uint32_t type;
};

constexpr TypeSpelling TypeNames[] = {
    { "none", "REG_NONE", RegNone },
    { "sz", "REG_SZ", RegSz },
    { "expand_sz", "REG_EXPAND_SZ", RegExpandSz },
    { "binary", "REG_BINARY", RegBinary },
    { "dword", "REG_DWORD", RegDword },
    { "dword_big_endian", "REG_DWORD_BIG_ENDIAN", RegDwordBigEndian },
    { "link", "REG_LINK", RegLink },
    { "multi_sz", "REG_MULTI_SZ", RegMultiSz },
    { "qword", "REG_QWORD", RegQword },
};
constexpr std::string_view SettableTypes[] = { "sz", "expand_sz", "binary", "dword", "multi_sz" };

bool SameIgnoringCase(std::string_view left, std::string_view right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t index = 0; index < left.size(); ++index) {
        char a = left[index], b = right[index];
        if (a >= 'a' && a <= 'z')
            a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z')
            b = static_cast<char>(b - 'a' + 'A');
        if (a != b)
            return false;
    }
    return true;
}

std::string TypeName(std::uint32_t type)
{
    for (auto const& spelling : TypeNames) {
        if (spelling.type == type)
            return std::string(spelling.name);
    }
    return "REG_TYPE_" + std::to_string(type);
}

std::string HexBytes(std::string_view bytes)
{
    std::string text;
    char digits[4];
    for (char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(byte));
        if (!text.empty())
            text.push_back(',');
        text += digits;
    }
    return text;
}

std::uint32_t Dword(std::string_view bytes)
{
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4 && index < bytes.size(); ++index)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[index])) << (8 * index);
    return value;
}

// The texts of a REG_MULTI_SZ: NUL-terminated, the list ended by an empty one.
std::vector<std::string> MultiTexts(std::string_view data)
{
    std::vector<std::string> texts;
    while (!data.empty()) {
        std::size_t end = data.find('\0');
        std::string_view text = data.substr(0, end);
        if (text.empty())
            break;
        texts.emplace_back(text);
        if (end == std::string_view::npos)
            break;
        data.remove_prefix(end + 1);
    }
    return texts;
}

// The data as `get` shows it; `separator` joins the texts of a REG_MULTI_SZ.
std::string DisplayData(RegistryValue const& value, std::string_view separator)
{
    switch (value.type) {
    case RegSz:
    case RegExpandSz:
        return value.data.substr(0, value.data.find('\0'));
    case RegDword:
        if (value.data.size() == 4)
            return std::to_string(Dword(value.data));
        break;
    case RegMultiSz: {
        std::string joined;
        for (auto const& text : MultiTexts(value.data)) {
            if (!joined.empty())
                joined += separator;
            joined += text;
        }
        return joined;
    }
    default:
        break;
    }
    return HexBytes(value.data);
}

std::optional<RegistryValue> ParseData(std::uint32_t type, std::vector<std::string> const& data, std::string& problem)
{
    if (type == RegMultiSz) {
        std::string bytes;
        for (auto const& text : data) {
            if (text.empty() || text.find('\0') != std::string::npos) {
                problem = "a multi_sz value cannot hold an empty text";
                return std::nullopt;
            }
            bytes += text;
            bytes.push_back('\0');
        }
        bytes.push_back('\0');
        return RegistryValue { type, bytes };
    }
    if (data.size() != 1) {
        problem = data.empty() ? "set needs the DATA to write" : "set takes one DATA argument for this type";
        return std::nullopt;
    }
    std::string const& text = data.front();
    switch (type) {
    case RegDword: {
        std::string_view digits = text;
        int base = 10;
        bool negative = false;
        if (digits.starts_with("0x") || digits.starts_with("0X")) {
            digits.remove_prefix(2);
            base = 16;
        } else if (digits.starts_with('-')) {
            digits.remove_prefix(1);
            negative = true;
        }
        std::uint64_t value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
        std::uint64_t limit = negative ? 2147483648u : 4294967295u;
        if (digits.empty() || error != std::errc {} || end != digits.data() + digits.size() || value > limit) {
            problem = "not a 32-bit number: " + text;
            return std::nullopt;
        }
        auto bits = static_cast<std::uint32_t>(negative ? (~value + 1) : value);
        std::string bytes(4, '\0');
        for (std::size_t index = 0; index < 4; ++index)
            bytes[index] = static_cast<char>((bits >> (8 * index)) & 0xFF);
        return RegistryValue { type, bytes };
    }
    case RegBinary: {
        std::string bytes;
        std::size_t position = 0;
        while (position < text.size()) {
            if (text[position] == ',' || text[position] == ' ') {
                ++position;
                continue;
            }
            std::size_t end = text.find_first_of(", ", position);
            if (end == std::string::npos)
                end = text.size();
            unsigned value = 0;
            auto [stop, error] = std::from_chars(text.data() + position, text.data() + end, value, 16);
            if (end - position > 2 || error != std::errc {} || stop != text.data() + end) {
                problem = "not hexadecimal bytes such as 01,00,ff: " + text;
                return std::nullopt;
            }
            bytes.push_back(static_cast<char>(value));
            position = end;
        }
        return RegistryValue { type, bytes };
    }
    default:
        return RegistryValue { type, text + '\0' };
    }
}

// Script bytes as the UTF-16LE that the .reg format gives for text in hex form.
std::string Utf16Bytes(std::string_view bytes)
{
    std::string utf8 = BytesToUtf8(bytes);
    std::string result;
    auto put = [&](std::uint32_t unit) {
        result.push_back(static_cast<char>(unit & 0xFF));
        result.push_back(static_cast<char>(unit >> 8));
    };
    for (std::size_t index = 0; index < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[index]);
        int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t point = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
        for (int next = 1; next < length && index + static_cast<std::size_t>(next) < utf8.size(); ++next)
            point = (point << 6) | (static_cast<unsigned char>(utf8[index + static_cast<std::size_t>(next)]) & 0x3Fu);
        index += static_cast<std::size_t>(length);
        if (point >= 0x10000) {
            point -= 0x10000;
            put(0xD800 + (point >> 10));
            put(0xDC00 + (point & 0x3FF));
        } else {
            put(point);
        }
    }
    return result;
}

// A quoted name or text on one line: a line break or NUL inside is written as an escape,
// so that a reader of the export finds the same line and the same name.
std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (char character : BytesToUtf8(text)) {
        switch (character) {
        case '\\':
        case '"':
            quoted.push_back('\\');
            quoted.push_back(character);
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\0':
            quoted += "\\0";
            break;
        default:
            quoted.push_back(character);
        }
    }
    return quoted + '"';
}

std::string ExportLine(std::string_view name, RegistryValue const& value)
{
    std::string line = name.empty() ? std::string("@") : Quoted(name);
    line += '=';
    std::string_view data = value.data;
    switch (value.type) {
    case RegSz:
        // Plain text when the quoted form gives back exactly these bytes.
        if (data.ends_with('\0') && data.substr(0, data.size() - 1).find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos)
            return line + Quoted(data.substr(0, data.size() - 1));
        return line + "hex(1):" + HexBytes(Utf16Bytes(data));
    case RegExpandSz:
    case RegMultiSz: {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.type));
        return line + prefix + HexBytes(Utf16Bytes(data));
    }
    case RegDword:
        if (data.size() == 4) {
            char number[16];
            std::snprintf(number, sizeof number, "dword:%08x", static_cast<unsigned>(Dword(data)));
            return line + number;
        }
        break;
    case RegBinary:
        return line + "hex:" + HexBytes(data);
    default:
        break;
    }
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.type));
    return line + prefix + HexBytes(data);
}

std::string JoinPath(std::string const& path, std::string const& name) { return path.empty() ? name : path + '\\' + name; }

std::string FullName(RegistryRoot root, std::string const& path)
{
    std::string name(RegistryRootName(root));
    return path.empty() ? name : name + '\\' + path;
}

// The path as the store spells it, which may differ in case from the one asked for.
std::string StoredSpelling(SqliteRegistryStore& store, RegistryRoot root, std::string_view path)
{
    std::string stored;
    while (!path.empty()) {
        std::size_t end = path.find('\\');
        std::string_view part = path.substr(0, end);
        std::string spelling(part);
        if (auto names = store.SubKeyNames(root, stored)) {
            for (auto const& name : *names) {
                if (SameIgnoringCase(name, part))
                    spelling = name;
            }
        }
        stored = JoinPath(stored, spelling);
        path = end == std::string_view::npos ? std::string_view {} : path.substr(end + 1);
    }
    return stored;
}

// Writes the key's block (skipped for a root without values) and those of its sub-keys.
bool ExportTree(SqliteRegistryStore& store, RegistryRoot root, std::string const& path, std::string& text)
{
    auto values = store.ValueNames(root, path);
    auto subKeys = store.SubKeyNames(root, path);
    if (!values || !subKeys)
        return false;
    if (!path.empty() || !values->empty()) {
        text += "[" + BytesToUtf8(FullName(root, path)) + "]\n";
        for (auto const& name : *values) {
            // A value deleted by another process meanwhile is simply left out.
            if (auto value = store.ReadValue(root, path, name))
                text += ExportLine(name, *value) + "\n";
        }
        text += "\n";
    }
    for (auto const& subKey : *subKeys) {
        if (!ExportTree(store, root, JoinPath(path, subKey), text) && store.LastFailure() != SqliteRegistryStore::Failure::Missing)
            return false;
    }
    return true;
}

class Command {
public:
    Command(SqliteRegistryStore& store, std::ostream& out, std::ostream& error)
        : m_store(store)
        , m_out(out)
        , m_error(error)
    {
    }

    int Problem(int code, std::string const& text)
    {
        m_error << "velmora-reg: " << text << "\n";
        if (code == ExitUsage)
            m_error << "Try 'velmora-reg --help'.\n";
        return code;
    }

    // The exit code for the store's last failure.
    int StoreProblem(std::string const& what)
    {
        switch (m_store.LastFailure()) {
        case SqliteRegistryStore::Failure::Missing:
            return Problem(ExitNotFound, what);
        case SqliteRegistryStore::Failure::Invalid:
            return Problem(ExitUsage, what + ": " + m_store.LastError());
        case SqliteRegistryStore::Failure::Refused:
            return Problem(ExitNotFound, what + ": " + m_store.LastError());
        default:
            return Problem(ExitStoreError, m_store.LastError().empty() ? what : m_store.LastError());
        }
    }

    std::optional<KeyName> Key(std::string const& text)
    {
        auto key = ParseKeyName(text);
        if (!key)
            Problem(ExitUsage, "not a key: " + text + " (write it as ROOT\\path, for example HKCU\\Software\\Demo)");
        return key;
    }

    int List(std::string const& keyText)
    {
        auto key = Key(keyText);
        if (!key)
            return ExitUsage;
        auto subKeys = m_store.SubKeyNames(key->root, key->path);
        auto values = subKeys ? m_store.ValueNames(key->root, key->path) : std::nullopt;
        if (!subKeys || !values)
            return StoreProblem("no such key: " + keyText);
        for (auto const& name : *subKeys)
            m_out << name << "\\\n";
        for (auto const& name : *values) {
            if (auto value = m_store.ReadValue(key->root, key->path, name))
                m_out << (name.empty() ? "(default)" : name) << '\t' << TypeName(value->type) << '\t' << DisplayData(*value, "\\0") << "\n";
        }
        return ExitSuccess;
    }

    // The roots are always there, each written like a sub-key.
    int ListRoots()
    {
        for (RegistryRoot root : AllRegistryRoots)
            m_out << RegistryRootName(root) << "\\\n";
        return ExitSuccess;
    }

    int Get(std::string const& keyText, std::string const& name)
    {
        auto key = Key(keyText);
        if (!key)
            return ExitUsage;
        auto value = m_store.ReadValue(key->root, key->path, name);
        if (!value) {
            bool keyMissing = !m_store.KeyExists(key->root, key->path);
            return StoreProblem(keyMissing ? "no such key: " + keyText : "no value " + (name.empty() ? std::string("(default)") : name) + " in " + keyText);
        }
        m_out << DisplayData(*value, "\n") << "\n";
        return ExitSuccess;
    }

    int Set(std::vector<std::string> const& arguments)
    {
        std::uint32_t type = RegSz;
        std::vector<std::string> positional;
        bool optionsEnd = false;
        for (std::size_t index = 0; index < arguments.size(); ++index) {
            std::string const& argument = arguments[index];
            std::string typeText;
            if (!optionsEnd && argument == "--") {
                optionsEnd = true;
                continue;
            }
            if (!optionsEnd && argument == "--type") {
                if (index + 1 == arguments.size())
                    return Problem(ExitUsage, "--type needs a type");
                typeText = arguments[++index];
            } else if (!optionsEnd && argument.starts_with("--type=")) {
                typeText = argument.substr(7);
            } else {
                positional.push_back(argument);
                continue;
            }
            bool known = false;
            for (auto const& spelling : TypeNames) {
                for (auto settable : SettableTypes) {
                    if (settable == spelling.option && SameIgnoringCase(typeText, spelling.option)) {
                        type = spelling.type;
                        known = true;
                    }
                }
            }
            if (!known)
                return Problem(ExitUsage, "unknown type " + typeText + " (sz, expand_sz, binary, dword or multi_sz)");
        }
        if (positional.size() < 2)
            return Problem(ExitUsage, "set needs KEY, NAME and DATA");
        auto key = Key(positional[0]);
        if (!key)
            return ExitUsage;
        std::string problem;
        auto value = ParseData(type, { positional.begin() + 2, positional.end() }, problem);
        if (!value)
            return Problem(ExitUsage, problem);
        if (!m_store.WriteValue(key->root, key->path, positional[1], *value))
            return StoreProblem("cannot write " + positional[0]);
        return ExitSuccess;
    }

    int Delete(std::string const& keyText, std::optional<std::string> const& name)
    {
        auto key = Key(keyText);
        if (!key)
            return ExitUsage;
        RegistryOutcome outcome = name ? m_store.DeleteValue(key->root, key->path, *name) : m_store.DeleteKey(key->root, key->path);
        switch (outcome) {
        case RegistryOutcome::Done:
            return ExitSuccess;
        case RegistryOutcome::NotFound:
            return Problem(ExitNotFound, name ? "no value " + (name->empty() ? std::string("(default)") : *name) + " in " + keyText : "no such key: " + keyText);
        case RegistryOutcome::HasSubKeys:
            return Problem(ExitNotFound, keyText + " has sub-keys: delete them first");
        case RegistryOutcome::Failed:
            break;
        }
        return StoreProblem("cannot delete " + keyText);
    }

    int Export(std::optional<std::string> const& keyText)
    {
        std::string text = "Windows Registry Editor Version 5.00\n\n";
        if (keyText) {
            auto key = Key(*keyText);
            if (!key)
                return ExitUsage;
            if (!m_store.KeyExists(key->root, key->path))
                return StoreProblem("no such key: " + *keyText);
            if (!ExportTree(m_store, key->root, StoredSpelling(m_store, key->root, key->path), text))
                return StoreProblem("cannot read " + *keyText);
            // The key itself is shown even when it is a root without values.
            if (key->path.empty() && text.find('[') == std::string::npos)
                text += "[" + std::string(RegistryRootName(key->root)) + "]\n\n";
        } else if (m_store.Exists()) {
            for (RegistryRoot root : AllRegistryRoots) {
                if (!ExportTree(m_store, root, "", text))
                    return StoreProblem("cannot read the registry");
            }
        }
        m_out << text;
        return ExitSuccess;
    }

    int Check()
    {
        if (!m_store.Exists())
            return Problem(ExitNotFound, "there is no registry at " + m_store.Path() + " yet");
        std::string report;
        switch (m_store.CheckIntegrity(report)) {
        case SqliteRegistryStore::Integrity::Sound:
            break;
        case SqliteRegistryStore::Integrity::Damaged:
            // The first finding on the first line: it is the line people and logs keep.
            return Problem(ExitStoreError, "the registry " + m_store.Path() + " is damaged: " + report);
        case SqliteRegistryStore::Integrity::Unreadable:
            return Problem(ExitStoreError, "cannot check the registry: " + m_store.LastError());
        }
        m_out << "ok\n";
        return ExitSuccess;
    }

private:
    SqliteRegistryStore& m_store;
    std::ostream& m_out;
    std::ostream& m_error;
};

}

std::optional<KeyName> ParseKeyName(std::string_view text)
{
    std::size_t slash = text.find('\\');
    std::string_view rootText = text.substr(0, slash);
    std::string_view path = slash == std::string_view::npos ? std::string_view {} : text.substr(slash + 1);
    while (path.ends_with('\\'))
        path.remove_suffix(1);
    for (RegistryRoot root : AllRegistryRoots) {
        if (SameIgnoringCase(rootText, RegistryRootName(root)))
            return KeyName { root, std::string(path) };
    }
    for (auto const& spelling : ShortRootNames) {
        if (SameIgnoringCase(rootText, spelling.shortName))
            return KeyName { spelling.root, std::string(path) };
    }
    return std::nullopt;
}

std::string_view UsageText() { return Usage; }

int Run(std::vector<std::string> const& arguments, std::ostream& out, std::ostream& error)
{
    std::vector<std::string> rest = arguments;
    std::string path;
    if (rest.size() >= 2 && rest[0] == "--store") {
        path = rest[1];
        rest.erase(rest.begin(), rest.begin() + 2);
        if (path.empty()) {
            error << "velmora-reg: --store needs a file\n";
            return ExitUsage;
        }
    }
    if (path.empty())
        path = SqliteRegistryStore::DefaultPath();
    SqliteRegistryStore store(path);
    return Run(rest, store, out, error);
}

int Run(std::vector<std::string> const& arguments, SqliteRegistryStore& store, std::ostream& out, std::ostream& error)
{
    Command command(store, out, error);
    if (arguments.empty()) {
        error << Usage;
        return ExitUsage;
    }
    std::string const& verb = arguments[0];
    std::size_t count = arguments.size() - 1;
    if (verb == "--help" || verb == "-h" || verb == "help") {
        out << Usage;
        return ExitSuccess;
    }
    if (verb == "list" && count == 0)
        return command.ListRoots();
    if (verb == "list" && count == 1)
        return command.List(arguments[1]);
    if (verb == "get" && (count == 1 || count == 2))
        return command.Get(arguments[1], count == 2 ? arguments[2] : std::string {});
    if (verb == "set")
        return command.Set({ arguments.begin() + 1, arguments.end() });
    if (verb == "delete" && (count == 1 || count == 2))
        return command.Delete(arguments[1], count == 2 ? std::optional<std::string>(arguments[2]) : std::nullopt);
    if (verb == "export" && count <= 1)
        return command.Export(count == 1 ? std::optional<std::string>(arguments[1]) : std::nullopt);
    if (verb == "check" && count == 0)
        return command.Check();
    bool known = verb == "list" || verb == "get" || verb == "delete" || verb == "export" || verb == "check";
    return command.Problem(ExitUsage, known ? "wrong number of arguments for " + verb : "unknown command " + verb);
}

}
