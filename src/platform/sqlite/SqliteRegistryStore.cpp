#include "platform/sqlite/SqliteRegistryStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <utility>

namespace velmora {

namespace {

constexpr int SchemaVersion = 1;
// "VLMR": marks the file as a Velmora registry for tools such as file(1).
constexpr int ApplicationId = 0x564C4D52;
// Other writers hold the store for a few milliseconds at a time; waiting this long
// only matters when something is badly stuck.
constexpr int BusyTimeoutMilliseconds = 30000;
// The limits the registry has always had; they keep a runaway script from filling the
// store with one name.
constexpr std::size_t MaximumKeyNameLength = 255;
constexpr std::size_t MaximumValueNameLength = 16383;

constexpr char const* SchemaSql = R"sql(
CREATE TABLE IF NOT EXISTS keys (
    id INTEGER PRIMARY KEY,
    root INTEGER NOT NULL,
    parent INTEGER REFERENCES keys(id),
    name TEXT NOT NULL,
    folded TEXT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS keys_by_parent ON keys(parent, folded);
CREATE TABLE IF NOT EXISTS "values" (
    key_id INTEGER NOT NULL REFERENCES keys(id),
    name TEXT NOT NULL,
    folded TEXT NOT NULL,
    type INTEGER NOT NULL,
    data BLOB NOT NULL,
    UNIQUE (key_id, folded)
);
)sql";

// Each root is a key row of its own whose id is its number + 1, so that the keys
// below it have a parent like every other key.
std::int64_t RootKeyId(RegistryRoot root) { return static_cast<std::int64_t>(root) + 1; }

std::string Folded(std::string_view name)
{
    std::string folded(name);
    for (char& character : folded) {
        if (character >= 'A' && character <= 'Z')
            character = static_cast<char>(character - 'A' + 'a');
    }
    return folded;
}

// The key names of a path; nothing when a name is empty, too long or holds a NUL.
std::optional<std::vector<std::string_view>> SplitKeyPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    if (path.ends_with('\\'))
        path.remove_suffix(1);
    if (path.empty())
        return parts;
    while (true) {
        std::size_t end = path.find('\\');
        std::string_view part = path.substr(0, end);
        if (part.empty() || part.size() > MaximumKeyNameLength || part.find('\0') != std::string_view::npos)
            return std::nullopt;
        parts.push_back(part);
        if (end == std::string_view::npos)
            return parts;
        path.remove_prefix(end + 1);
    }
}

bool ValidValueName(std::string_view name)
{
    return name.size() <= MaximumValueNameLength && name.find('\0') == std::string_view::npos;
}

// One prepared statement; outside text only ever reaches SQL through its parameters.
class Statement {
public:
    Statement(sqlite3* database, char const* sql)
    {
        m_status = sqlite3_prepare_v2(database, sql, -1, &m_statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(Statement const&) = delete;
    Statement& operator=(Statement const&) = delete;

    bool Prepared() const { return m_status == SQLITE_OK && m_statement; }

    Statement& Bind(int index, std::int64_t number)
    {
        Keep(sqlite3_bind_int64(m_statement, index, number));
        return *this;
    }
    Statement& BindText(int index, std::string_view text)
    {
        Keep(sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
        return *this;
    }
    Statement& BindBlob(int index, std::string_view bytes)
    {
        // An empty blob bound from a null pointer would become NULL.
        if (bytes.empty())
            Keep(sqlite3_bind_zeroblob(m_statement, index, 0));
        else
            Keep(sqlite3_bind_blob64(m_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
        return *this;
    }

    // True while a row is there; false at the end or on failure (see Failed).
    bool Step()
    {
        if (!Prepared())
            return false;
        int status = sqlite3_step(m_statement);
        if (status == SQLITE_ROW)
            return true;
        if (status != SQLITE_DONE)
            m_status = status;
        return false;
    }
    bool Failed() const { return m_status != SQLITE_OK; }

    std::int64_t Integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    std::string Bytes(int column) const
    {
        auto const* data = static_cast<char const*>(sqlite3_column_blob(m_statement, column));
        int size = sqlite3_column_bytes(m_statement, column);
        return data && size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string {};
    }

private:
    void Keep(int status)
    {
        if (status != SQLITE_OK && m_status == SQLITE_OK)
            m_status = status;
    }

    sqlite3_stmt* m_statement { nullptr };
    int m_status { SQLITE_OK };
};

// A transaction that rolls back unless committed. Writers take the write lock at the
// start, so two writers never deadlock halfway through.
class Transaction {
public:
    Transaction(sqlite3* database, bool write)
        : m_database(database)
    {
        m_open = sqlite3_exec(database, write ? "BEGIN IMMEDIATE" : "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transaction()
    {
        if (m_open)
            sqlite3_exec(m_database, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(Transaction const&) = delete;
    Transaction& operator=(Transaction const&) = delete;

    bool Open() const { return m_open; }
    bool Commit()
    {
        if (!m_open)
            return false;
        m_open = sqlite3_exec(m_database, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK;
        return !m_open;
    }

private:
    sqlite3* m_database;
    bool m_open { false };
};

bool MakeFolders(std::string const& filePath)
{
    std::size_t slash = filePath.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return true;
    std::string folder = filePath.substr(0, slash);
    for (std::size_t next = 1; next != std::string::npos;) {
        next = folder.find('/', next + 1);
        std::string part = folder.substr(0, next);
        // The user's data stays the user's: folders made here are private.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

std::string Environment(char const* name)
{
    char const* value = std::getenv(name);
    return value ? value : "";
}

}

SqliteRegistryStore::SqliteRegistryStore(std::string path)
    : m_path(std::move(path))
{
}

SqliteRegistryStore::~SqliteRegistryStore()
{
    sqlite3_close_v2(m_database);
}

std::string SqliteRegistryStore::DefaultPath()
{
    if (std::string chosen = Environment("VELMORA_REGISTRY"); !chosen.empty())
        return chosen;
    std::string data = Environment("XDG_DATA_HOME");
    // Relative values are to be ignored, as the XDG base directory rules say.
    if (!data.starts_with('/')) {
        std::string home = Environment("HOME");
        if (home.empty())
            return {};
        data = home + "/.local/share";
    }
    return data + "/velmora/registry.sqlite";
}

bool SqliteRegistryStore::Exists() const
{
    if (m_database || m_path == InMemory)
        return true;
    struct stat facts {};
    return !m_path.empty() && ::stat(m_path.c_str(), &facts) == 0;
}

bool SqliteRegistryStore::Refuse(Failure kind, std::string text)
{
    m_lastFailure = kind;
    m_lastError = std::move(text);
    return false;
}

bool SqliteRegistryStore::Fail(std::string_view what)
{
    m_lastFailure = Failure::Store;
    m_lastError = std::string(what);
    if (m_database) {
        m_lastError += ": ";
        m_lastError += sqlite3_errmsg(m_database);
    }
    return false;
}

bool SqliteRegistryStore::Open(Access access)
{
    if (m_database)
        return true;
    if (m_path.empty()) {
        Refuse(Failure::Store, "there is no place for the registry: set VELMORA_REGISTRY, XDG_DATA_HOME or HOME");
        return false;
    }
    bool inMemory = m_path == InMemory;
    if (!inMemory && access == Access::Read && !Exists()) {
        // Reading from a store that was never written finds nothing, and makes nothing.
        Refuse(Failure::Missing, "the registry " + m_path + " does not exist yet");
        return false;
    }
    if (!inMemory && access == Access::Write && !MakeFolders(m_path)) {
        Refuse(Failure::Store, "cannot make the folder for the registry " + m_path + ": " + std::strerror(errno));
        return false;
    }
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (inMemory)
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY;
    if (sqlite3_open_v2(m_path.c_str(), &m_database, flags, m_fileCalls.LayerName()) != SQLITE_OK) {
        Fail("cannot open the registry " + m_path);
        sqlite3_close_v2(m_database);
        m_database = nullptr;
        return false;
    }
    sqlite3_extended_result_codes(m_database, 1);
    sqlite3_busy_timeout(m_database, BusyTimeoutMilliseconds);
    if (!PrepareSchema()) {
        std::string reason = m_lastError;
        sqlite3_close_v2(m_database);
        m_database = nullptr;
        m_lastError = reason;
        return false;
    }
    return true;
}

bool SqliteRegistryStore::PrepareSchema()
{
    std::string where = "the registry " + m_path;
    auto version = [this]() -> std::optional<std::int64_t> {
        Statement read(m_database, "PRAGMA user_version");
        return read.Step() ? std::optional<std::int64_t>(read.Integer(0)) : std::nullopt;
    };
    std::optional<std::int64_t> found = version();
    if (!found)
        return Fail(where + " cannot be read");
    if (*found > SchemaVersion) {
        Refuse(Failure::Store, where + " was made by a newer Velmora (store version " + std::to_string(*found) + "; this version knows up to " + std::to_string(SchemaVersion) + ") and is left as it is");
        return false;
    }
    if (m_path != InMemory) {
        // WAL lets readers go on while one process writes. Whoever makes the file sets it;
        // should that fail, the default journal is slower but just as safe.
        bool wal = false;
        {
            Statement mode(m_database, "PRAGMA journal_mode");
            wal = mode.Step() && Folded(mode.Bytes(0)) == "wal";
        }
        if (!wal) {
            Statement change(m_database, "PRAGMA journal_mode = WAL");
            change.Step();
        }
    }
    if (*found == SchemaVersion)
        return true;

    Transaction transaction(m_database, true);
    if (!transaction.Open())
        return Fail(where + " cannot be written");
    // Another process may have made the schema while this one waited for the lock.
    found = version();
    if (!found)
        return Fail(where + " cannot be read");
    if (*found == SchemaVersion)
        return transaction.Commit() || Fail(where + " cannot be written");
    if (sqlite3_exec(m_database, SchemaSql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(where + " cannot be set up");
    for (RegistryRoot root : AllRegistryRoots) {
        Statement insert(m_database, "INSERT OR IGNORE INTO keys (id, root, parent, name, folded) VALUES (?1, ?2, NULL, ?3, ?4)");
        insert.Bind(1, RootKeyId(root)).Bind(2, static_cast<std::int64_t>(root)).BindText(3, RegistryRootName(root)).BindText(4, Folded(RegistryRootName(root)));
        insert.Step();
        if (insert.Failed())
            return Fail(where + " cannot be set up");
    }
    std::string pragmas = "PRAGMA application_id = " + std::to_string(ApplicationId) + "; PRAGMA user_version = " + std::to_string(SchemaVersion);
    if (sqlite3_exec(m_database, pragmas.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(where + " cannot be set up");
    return transaction.Commit() || Fail(where + " cannot be written");
}

std::optional<std::int64_t> SqliteRegistryStore::FindKey(RegistryRoot root, std::vector<std::string_view> const& parts, bool create)
{
    std::int64_t key = RootKeyId(root);
    for (std::string_view part : parts) {
        std::string folded = Folded(part);
        Statement find(m_database, "SELECT id FROM keys WHERE parent = ?1 AND folded = ?2");
        find.Bind(1, key).BindText(2, folded);
        if (find.Step()) {
            key = find.Integer(0);
            continue;
        }
        if (find.Failed()) {
            Fail("cannot read the registry");
            return std::nullopt;
        }
        if (!create) {
            Refuse(Failure::Missing, "no such key");
            return std::nullopt;
        }
        Statement insert(m_database, "INSERT INTO keys (root, parent, name, folded) VALUES (?1, ?2, ?3, ?4)");
        insert.Bind(1, static_cast<std::int64_t>(root)).Bind(2, key).BindText(3, part).BindText(4, folded);
        insert.Step();
        if (insert.Failed()) {
            Fail("cannot write the registry");
            return std::nullopt;
        }
        key = sqlite3_last_insert_rowid(m_database);
    }
    return key;
}

bool SqliteRegistryStore::KeyExists(RegistryRoot root, std::string_view path)
{
    auto parts = SplitKeyPath(path);
    if (!parts || !Open(Access::Read))
        return false;
    Transaction transaction(m_database, false);
    return transaction.Open() && FindKey(root, *parts, false).has_value();
}

bool SqliteRegistryStore::CreateKey(RegistryRoot root, std::string_view path)
{
    auto parts = SplitKeyPath(path);
    if (!parts) {
        Refuse(Failure::Invalid, "not a valid key path");
        return false;
    }
    if (!Open(Access::Write))
        return false;
    Transaction transaction(m_database, true);
    if (!transaction.Open())
        return Fail("cannot write the registry");
    return FindKey(root, *parts, true) && (transaction.Commit() || Fail("cannot write the registry"));
}

std::optional<RegistryValue> SqliteRegistryStore::ReadValue(RegistryRoot root, std::string_view path, std::string_view name)
{
    auto parts = SplitKeyPath(path);
    if (!parts || !ValidValueName(name) || !Open(Access::Read))
        return std::nullopt;
    Transaction transaction(m_database, false);
    if (!transaction.Open()) {
        Fail("cannot read the registry");
        return std::nullopt;
    }
    auto key = FindKey(root, *parts, false);
    if (!key)
        return std::nullopt;
    Statement read(m_database, "SELECT type, data FROM \"values\" WHERE key_id = ?1 AND folded = ?2");
    read.Bind(1, *key).BindText(2, Folded(name));
    if (!read.Step()) {
        if (read.Failed())
            Fail("cannot read the registry");
        else
            Refuse(Failure::Missing, "no such value");
        return std::nullopt;
    }
    return RegistryValue { static_cast<std::uint32_t>(read.Integer(0)), read.Bytes(1) };
}

bool SqliteRegistryStore::WriteValue(RegistryRoot root, std::string_view path, std::string_view name, RegistryValue const& value)
{
    auto parts = SplitKeyPath(path);
    if (!parts || !ValidValueName(name)) {
        Refuse(Failure::Invalid, "not a valid key path or value name");
        return false;
    }
    if (!Open(Access::Write))
        return false;
    Transaction transaction(m_database, true);
    if (!transaction.Open())
        return Fail("cannot write the registry");
    auto key = FindKey(root, *parts, true);
    if (!key)
        return false;
    // A value keeps the name it was first written with.
    Statement write(m_database,
        "INSERT INTO \"values\" (key_id, name, folded, type, data) VALUES (?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT (key_id, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
    write.Bind(1, *key).BindText(2, name).BindText(3, Folded(name)).Bind(4, value.type).BindBlob(5, value.data);
    write.Step();
    if (write.Failed())
        return Fail("cannot write the registry");
    return transaction.Commit() || Fail("cannot write the registry");
}

RegistryOutcome SqliteRegistryStore::DeleteInKey(RegistryRoot root, std::vector<std::string_view> const& parts, std::function<RegistryOutcome(std::int64_t)> const& remove)
{
    if (!Exists() || !Open(Access::Write)) {
        // Without a store there is nothing to delete; that is no failure of the store.
        if (m_path.empty() || Exists())
            return RegistryOutcome::Failed;
        Refuse(Failure::Missing, "no such key");
        return RegistryOutcome::NotFound;
    }
    Transaction transaction(m_database, true);
    if (!transaction.Open()) {
        Fail("cannot write the registry");
        return RegistryOutcome::Failed;
    }
    auto key = FindKey(root, parts, false);
    if (!key)
        return m_lastFailure == Failure::Missing ? RegistryOutcome::NotFound : RegistryOutcome::Failed;
    RegistryOutcome outcome = remove(*key);
    if (outcome != RegistryOutcome::Done)
        return outcome;
    if (!transaction.Commit()) {
        Fail("cannot write the registry");
        return RegistryOutcome::Failed;
    }
    return RegistryOutcome::Done;
}

RegistryOutcome SqliteRegistryStore::DeleteValue(RegistryRoot root, std::string_view path, std::string_view name)
{
    auto parts = SplitKeyPath(path);
    if (!parts || !ValidValueName(name)) {
        Refuse(Failure::Invalid, "not a valid key path or value name");
        return RegistryOutcome::Failed;
    }
    return DeleteInKey(root, *parts, [&](std::int64_t key) {
        Statement remove(m_database, "DELETE FROM \"values\" WHERE key_id = ?1 AND folded = ?2");
        remove.Bind(1, key).BindText(2, Folded(name));
        remove.Step();
        if (remove.Failed()) {
            Fail("cannot write the registry");
            return RegistryOutcome::Failed;
        }
        if (sqlite3_changes(m_database) == 0) {
            Refuse(Failure::Missing, "no such value");
            return RegistryOutcome::NotFound;
        }
        return RegistryOutcome::Done;
    });
}

RegistryOutcome SqliteRegistryStore::DeleteKey(RegistryRoot root, std::string_view path)
{
    auto parts = SplitKeyPath(path);
    if (!parts || parts->empty()) {
        Refuse(Failure::Invalid, parts ? "a root cannot be deleted" : "not a valid key path");
        return RegistryOutcome::Failed;
    }
    return DeleteInKey(root, *parts, [&](std::int64_t key) {
        // Each statement is checked before the next runs: after an I/O error SQLite may
        // have rolled the transaction back, and a later statement would then change the
        // store on its own while the deletion reports failure.
        Statement children(m_database, "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1");
        children.Bind(1, key);
        bool hasChildren = children.Step();
        if (children.Failed()) {
            Fail("cannot read the registry");
            return RegistryOutcome::Failed;
        }
        if (hasChildren) {
            Refuse(Failure::Refused, "the key has sub-keys");
            return RegistryOutcome::HasSubKeys;
        }
        Statement values(m_database, "DELETE FROM \"values\" WHERE key_id = ?1");
        values.Bind(1, key);
        values.Step();
        if (values.Failed()) {
            Fail("cannot write the registry");
            return RegistryOutcome::Failed;
        }
        Statement remove(m_database, "DELETE FROM keys WHERE id = ?1");
        remove.Bind(1, key);
        remove.Step();
        if (remove.Failed()) {
            Fail("cannot write the registry");
            return RegistryOutcome::Failed;
        }
        return RegistryOutcome::Done;
    });
}

std::optional<std::vector<std::string>> SqliteRegistryStore::ListNames(RegistryRoot root, std::string_view path, char const* query)
{
    auto parts = SplitKeyPath(path);
    if (!parts || !Open(Access::Read))
        return std::nullopt;
    Transaction transaction(m_database, false);
    auto key = transaction.Open() ? FindKey(root, *parts, false) : std::nullopt;
    if (!key)
        return std::nullopt;
    Statement list(m_database, query);
    list.Bind(1, *key);
    std::vector<std::string> names;
    while (list.Step())
        names.push_back(list.Bytes(0));
    if (list.Failed()) {
        Fail("cannot read the registry");
        return std::nullopt;
    }
    return names;
}

std::optional<std::vector<std::string>> SqliteRegistryStore::SubKeyNames(RegistryRoot root, std::string_view path)
{
    return ListNames(root, path, "SELECT name FROM keys WHERE parent = ?1 ORDER BY folded, name");
}

std::optional<std::vector<std::string>> SqliteRegistryStore::ValueNames(RegistryRoot root, std::string_view path)
{
    return ListNames(root, path, "SELECT name FROM \"values\" WHERE key_id = ?1 ORDER BY rowid");
}

SqliteRegistryStore::Integrity SqliteRegistryStore::CheckIntegrity(std::string& report)
{
    report.clear();
    if (!Open(Access::Read))
        return Integrity::Unreadable;
    Statement check(m_database, "PRAGMA integrity_check");
    while (check.Step()) {
        std::string line = check.Bytes(0);
        if (line != "ok")
            report += (report.empty() ? "" : "\n") + line;
    }
    if (check.Failed()) {
        Fail("cannot check the registry");
        return Integrity::Unreadable;
    }
    return report.empty() ? Integrity::Sound : Integrity::Damaged;
}

}
