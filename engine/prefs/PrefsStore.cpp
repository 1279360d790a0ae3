#include "engine/prefs/PrefsStore.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {

namespace {

constexpr std::string_view MemoryPath = ":memory:";
constexpr auto BusyNap = std::chrono::microseconds(50);
// Marks the file as ours, so another program's SQLite file is not taken for a store.
constexpr int ApplicationId = 0x53504652; // "SPFR"
constexpr int SchemaVersion = 1;
// The value column has no declared type, so each value keeps the storage class it was bound with.
constexpr const char* CreateSchemaSql = "CREATE TABLE prefs ("
                                        "key TEXT PRIMARY KEY NOT NULL, "
                                        "type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')), "
                                        "value) WITHOUT ROWID";
constexpr const char* UpsertSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";
constexpr const char* SelectAllSql = "SELECT key, type, value FROM prefs";
// The first row (by key) whose type this version does not know: its key, and its type.
constexpr const char* FirstUnknownKeySql =
    "SELECT key FROM prefs WHERE type NOT IN ('int', 'float', 'string') ORDER BY key LIMIT 1";
constexpr const char* FirstUnknownTypeSql =
    "SELECT type FROM prefs WHERE type NOT IN ('int', 'float', 'string') ORDER BY key LIMIT 1";
// Files SQLite keeps beside the database; a leftover one would be replayed into a fresh store.
constexpr const char* SidecarSuffixes[] = {"-wal", "-shm", "-journal"};

// Thrown by the steps of opening; the code tells a damaged file from one that is out of reach.
struct OpenFailure {
    int Code;
    std::string Message;
    // A readable store that this version must not touch (as opposed to a damaged one).
    bool Unexpected = false;
};

bool IsMemoryPath(const std::filesystem::path& file) {
    return file.native() == MemoryPath;
}

// Failures that say the file's content is not a usable store, as opposed to the file being out of reach.
bool IsDamageCode(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

// Failures that may pass if the write is tried again shortly.
bool IsTransientCode(int code) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL:
    case SQLITE_CANTOPEN:
        return true;
    default:
        return false;
    }
}

// Only a refusal counts: a path that does not exist yet is created by the opening.
bool IsWriteDenied(const std::filesystem::path& path) {
    return access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

// SQLite's WAL files sit beside the store, so the folder must take new files as well.
bool IsWritable(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    return !IsWriteDenied(file) && !IsWriteDenied(folder);
}

// A URI keeps '?' and '#' in a path from being read as its query or fragment.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(query);
}

bool IsReadableFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) && std::ifstream(file, std::ios::binary).is_open();
}

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    int size = sqlite3_column_bytes(stmt, column);
    return text == nullptr ? std::string_view() : std::string_view(text, static_cast<std::size_t>(size));
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty text is still a text.
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The reset after a step repeats the step's error, which the caller already has from the step.
int StepAndReset(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// "prefs.db.corrupt-YYYYMMDD-HHMMSS", with a counter when that name (or one of its sidecars) is taken.
std::filesystem::path UnusedBackupPath(const std::filesystem::path& file) {
    const std::string base = ".corrupt-" + LocalTimestamp();
    for (int attempt = 1;; ++attempt) {
        std::filesystem::path candidate =
            WithSuffix(file, attempt == 1 ? base : fmt::format("{}-{}", base, attempt));
        std::error_code ec;
        bool taken = std::filesystem::exists(candidate, ec);
        for (const char* suffix : SidecarSuffixes) {
            taken = taken || std::filesystem::exists(WithSuffix(candidate, suffix), ec);
        }
        if (!taken) {
            return candidate;
        }
    }
}

OpenFailure UnknownTypeFailure(std::string_view key, std::string_view type) {
    return OpenFailure{
        SQLITE_OK,
        fmt::format("the setting \"{}\" has the type \"{}\", which this version does not know", key, type),
        true};
}

std::optional<PrefType> TypeNamed(std::string_view name) {
    for (PrefType type : {PrefType::Int, PrefType::Float, PrefType::String}) {
        if (name == PrefTypeName(type)) {
            return type;
        }
    }
    return std::nullopt;
}

bool MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec) {
        Log::Error("prefs: cannot move {} to {}: {}", from.string(), to.string(), ec.message());
        return false;
    }
    return true;
}

template <typename... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <typename... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

template <typename Number> std::string ShortestText(Number value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

} // namespace

const char* PrefTypeName(PrefType type) {
    switch (type) {
    case PrefType::Int:
        return "int";
    case PrefType::Float:
        return "float";
    case PrefType::String:
        return "string";
    }
    return "?";
}

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() {
    Close();
}

bool PrefsStore::Open(const std::filesystem::path& file, Access access) {
    Close();
    _path = file;
    _movedAside.reset();
    _problem.clear();
    std::string reason;
    const bool denied = !IsMemoryPath(file) && !IsWritable(file);
    if (access == Access::ReadOnly || denied) {
        return OpenReadOnly(file, denied, reason) == OpenResult::Opened;
    }
    OpenResult result = TryOpen(file, Connection::ReadWrite, reason);
    if (result == OpenResult::Damaged && ReplaceDamagedFile(file, reason)) {
        result = TryOpen(file, Connection::ReadWrite, reason);
    }
    if (result == OpenResult::Unexpected) {
        _state = State::Unexpected;
        _problem = fmt::format("{}: {}", file.string(), reason);
        Log::Error("prefs: {} is kept as it is and not used: {}", file.string(), reason);
        return false;
    }
    if (result != OpenResult::Opened) {
        _state = State::Unavailable;
        _problem = fmt::format("cannot open {}: {}", file.string(), reason);
        Log::Error("prefs: cannot open the settings store {} ({}); settings stay in memory and are not saved",
                   file.string(), reason);
        return false;
    }
    _state = State::Writable;
    if (!IsMemoryPath(file)) {
        _checkpointer.Start(file, _db);
    }
    return true;
}

// Reads what the file holds and never writes to it; a missing file reads as an empty store. Only a store
// that could not be written otherwise warns that progress is not saved.
PrefsStore::OpenResult PrefsStore::OpenReadOnly(const std::filesystem::path& file, bool denied,
                                                std::string& reason) {
    std::error_code ec;
    OpenResult result = OpenResult::Opened;
    if (std::filesystem::exists(file, ec)) {
        result = TryOpen(file, Connection::ReadOnly, reason);
        if (result == OpenResult::Unavailable) {
            result = TryOpen(file, Connection::Immutable, reason);
        }
    }
    if (result == OpenResult::Opened) {
        _state = State::ReadOnly;
        if (denied) {
            _problem = fmt::format("{} cannot be written (a read-only file or folder): progress is not saved",
                                   file.string());
            Log::Warning("prefs: {}", _problem);
        } else {
            _problem = fmt::format("{} is open for reading only", file.string());
        }
        return result;
    }
    _state = result == OpenResult::Unexpected ? State::Unexpected : State::Unavailable;
    _problem = fmt::format("{}: {}", file.string(), reason);
    Log::Error("prefs: cannot read {} ({}); settings stay in memory", file.string(), reason);
    return result;
}

void PrefsStore::Close() {
    if (_state == State::ReadOnly && !_unsaved.empty()) {
        Log::Warning("prefs: {} changes not saved: {}", _unsaved.size(), _problem);
    } else if (!SaveUnsaved()) {
        Log::Error("prefs: {} unsaved settings lost on closing {}", _unsaved.size(), _path.string());
    }
    CloseConnection();
    _cache.clear();
    _unsaved.clear();
    _unreadable.clear();
    _state = State::Closed;
}

void PrefsStore::SetRetryPolicy(const RetryPolicy& policy) {
    _policy = policy; // the busy handler reads it at each wait
}

// SQLite's own busy handler sleeps a millisecond and more between tries, where the background checkpoint
// holds a lock for a fraction of that: short naps keep a wait for it as short as the hold.
int PrefsStore::OnBusy(void* self, int tries) {
    auto& store = *static_cast<PrefsStore*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0) {
        store._busySince = now;
    }
    if (now - store._busySince >= store._policy.BusyTimeout) {
        return 0;
    }
    std::this_thread::sleep_for(BusyNap);
    return 1;
}

PrefsStore::OpenResult PrefsStore::TryOpen(const std::filesystem::path& file, Connection connection,
                                           std::string& reason) {
    std::error_code ec;
    const bool existed = !IsMemoryPath(file) && std::filesystem::exists(file, ec);
    try {
        // Nothing is written before the file is known to be a store (or empty), so a file that is not ours
        // is moved aside exactly as it was found.
        OpenConnection(file, connection);
        CheckIntegrity();
        CheckSchema();
        if (connection == Connection::ReadWrite) {
            SetJournal(IsMemoryPath(file));
            EnsureSchema();
            PrepareStatements();
        }
        if (QueryText("SELECT count(*) FROM sqlite_schema") != "0") {
            LoadCache();
        }
        return OpenResult::Opened;
    } catch (const OpenFailure& failure) {
        CloseConnection();
        _cache.clear();
        _unreadable.clear();
        reason = failure.Message;
        if (failure.Unexpected) {
            return OpenResult::Unexpected;
        }
        const bool unreadable = (failure.Code & 0xff) == SQLITE_CANTOPEN && existed && !IsReadableFile(file);
        return IsDamageCode(failure.Code) || unreadable ? OpenResult::Damaged : OpenResult::Unavailable;
    }
}

void PrefsStore::OpenConnection(const std::filesystem::path& file, Connection connection) {
    if (connection != Connection::ReadWrite) {
        const char* query = connection == Connection::ReadOnly ? "mode=ro" : "immutable=1";
        const int rc = sqlite3_open_v2(FileUri(file, query).c_str(), &_db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            throw OpenFailure{rc, _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(rc)};
        }
        return;
    }
    if (!IsMemoryPath(file) && file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            throw OpenFailure{SQLITE_CANTOPEN, fmt::format("cannot create folder {}: {}",
                                                           file.parent_path().string(), ec.message())};
        }
    }
    int rc = sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        throw OpenFailure{rc, _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(rc)};
    }
    rc = sqlite3_busy_handler(_db, &PrefsStore::OnBusy, this);
    if (rc != SQLITE_OK) {
        throw OpenFailure{rc, fmt::format("busy handler: {}", sqlite3_errmsg(_db))};
    }
}

void PrefsStore::SetJournal(bool inMemory) {
    // WAL: a commit appends to the log, a killed process leaves committed frames that the next open replays.
    const std::string journal = QueryText("PRAGMA journal_mode = WAL");
    if (journal != (inMemory ? "memory" : "wal")) {
        Log::Warning("prefs: {} uses journal mode {} (WAL unavailable)", _path.string(), journal);
    }
    // NORMAL syncs the log at checkpoints, not at each commit: a commit survives a killed process (the data
    // is in the operating system's hands); only a power cut may lose the last commits, never the file.
    Exec("PRAGMA synchronous = NORMAL");
    Exec(fmt::format("PRAGMA journal_size_limit = {}", WalCheckpointer::LogSizeLimitBytes).c_str());
}

void PrefsStore::Exec(const char* sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string text = message != nullptr ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw OpenFailure{rc, fmt::format("{}: {}", sql, text)};
    }
}

// First column of the first row; an empty text when the statement gives no row.
std::string PrefsStore::QueryText(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(_db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        throw OpenFailure{rc, fmt::format("{}: {}", sql, sqlite3_errmsg(_db))};
    }
    rc = sqlite3_step(stmt);
    std::string text = rc == SQLITE_ROW ? std::string(ColumnText(stmt, 0)) : std::string();
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        throw OpenFailure{rc, fmt::format("{}: {}", sql, sqlite3_errstr(rc))};
    }
    return text;
}

// Finds damage now, at start-up, instead of in the middle of a game.
void PrefsStore::CheckIntegrity() {
    std::string verdict = QueryText("PRAGMA quick_check(1)");
    if (verdict != "ok") {
        std::replace(verdict.begin(), verdict.end(), '\n', ' '); // one log line
        throw OpenFailure{SQLITE_CORRUPT, fmt::format("integrity check: {}", verdict)};
    }
}

// An empty file is fine (it becomes a store); anything else must carry our id, version and table.
void PrefsStore::CheckSchema() {
    if (QueryText("SELECT count(*) FROM sqlite_schema") == "0") {
        return;
    }
    const std::string application = QueryText("PRAGMA application_id");
    const std::string version = QueryText("PRAGMA user_version");
    const std::optional<long long> versionNumber = NumberText::ParseInt64(version);
    if (application == std::to_string(ApplicationId) && versionNumber && *versionNumber > SchemaVersion) {
        throw OpenFailure{SQLITE_OK,
                          fmt::format("it was written by a newer version of the game (store version {}, this "
                                      "version reads version {})",
                                      version, SchemaVersion),
                          true};
    }
    if (application != std::to_string(ApplicationId) || version != std::to_string(SchemaVersion)) {
        throw OpenFailure{SQLITE_NOTADB, fmt::format("not a settings store (application id {}, version {})",
                                                     application, version)};
    }
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(_db, SelectAllSql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The query does not compile against this file: its table is not ours.
        std::string message = fmt::format("not a settings store: {}", sqlite3_errmsg(_db));
        throw OpenFailure{rc == SQLITE_ERROR ? SQLITE_NOTADB : rc, std::move(message)};
    }
    sqlite3_finalize(stmt);
    // Before anything is written (even the journal mode): a store of a newer version stays as it was.
    const std::string unknownKey = QueryText(FirstUnknownKeySql);
    if (!unknownKey.empty()) {
        throw UnknownTypeFailure(unknownKey, QueryText(FirstUnknownTypeSql));
    }
}

void PrefsStore::EnsureSchema() {
    // Immediate: two processes opening a new file at once must not both create the table.
    Exec("BEGIN IMMEDIATE");
    if (QueryText("SELECT count(*) FROM sqlite_schema") == "0") {
        Exec(CreateSchemaSql);
        Exec(fmt::format("PRAGMA application_id = {}", ApplicationId).c_str());
        Exec(fmt::format("PRAGMA user_version = {}", SchemaVersion).c_str());
    }
    Exec("COMMIT");
}

void PrefsStore::PrepareStatements() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&_upsert, UpsertSql}, {&_delete, DeleteSql}, {&_deleteAll, DeleteAllSql}};
    for (const auto& [stmt, sql] : statements) {
        int rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) {
            throw OpenFailure{rc, fmt::format("{}: {}", sql, sqlite3_errmsg(_db))};
        }
    }
}

void PrefsStore::LoadCache() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(_db, SelectAllSql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        throw OpenFailure{rc, fmt::format("{}: {}", SelectAllSql, sqlite3_errmsg(_db))};
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key(ColumnText(stmt, 0));
        const std::string_view type = ColumnText(stmt, 1);
        std::optional<PrefType> known = TypeNamed(type);
        if (!known) {
            OpenFailure failure = UnknownTypeFailure(key, type);
            sqlite3_finalize(stmt);
            throw failure;
        }
        std::optional<Value> value = DecodeValue(type, stmt, 2);
        if (value) {
            _cache.insert_or_assign(std::move(key), std::move(*value));
        } else {
            Log::Warning("prefs: the entry {} in {} does not hold a {} value; it reads as absent", key,
                         _path.string(), type);
            _unreadable.insert_or_assign(key, PrefEntry{key, *known, DescribeValue(stmt, 2)});
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        throw OpenFailure{rc, fmt::format("reading the settings: {}", sqlite3_errstr(rc))};
    }
}

void PrefsStore::CloseConnection() {
    if (const int failure = _checkpointer.Stop(); failure != SQLITE_OK) {
        Log::Warning("prefs: a background checkpoint of {} failed: {}", _path.string(),
                     sqlite3_errstr(failure));
    }
    // A finalize returns the statement's last step error, already handled where it happened.
    for (sqlite3_stmt** stmt : {&_upsert, &_delete, &_deleteAll}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (_db != nullptr) {
        int rc = sqlite3_close(_db);
        if (rc != SQLITE_OK) {
            Log::Error("prefs: closing {} failed: {}", _path.string(), sqlite3_errmsg(_db));
            sqlite3_close_v2(_db);
        }
        _db = nullptr;
    }
}

// Keeps the damaged file (and its sidecars) for inspection and clears the way for a fresh store.
bool PrefsStore::ReplaceDamagedFile(const std::filesystem::path& file, const std::string& reason) {
    if (IsMemoryPath(file)) {
        return false;
    }
    const std::filesystem::path backup = UnusedBackupPath(file);
    // Sidecars first: if one cannot be moved, the damaged file stays where it is rather than leaving its
    // journal to be replayed into the fresh store.
    for (const char* suffix : SidecarSuffixes) {
        std::error_code ec;
        const std::filesystem::path sidecar = WithSuffix(file, suffix);
        if (std::filesystem::exists(sidecar, ec) && !MoveFile(sidecar, WithSuffix(backup, suffix))) {
            return false;
        }
    }
    if (!MoveFile(file, backup)) {
        return false;
    }
    Log::Error(
        "prefs: {} cannot be opened as a settings store ({}); moved it to {} and started a fresh store",
        file.string(), reason, backup.string());
    _movedAside = backup;
    return true;
}

// As a person editing the file would write it: NULL, a blob in SQL's x'..' form, or the value's text.
std::string PrefsStore::DescribeValue(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
        return "NULL";
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, column));
        const int size = sqlite3_column_bytes(row, column);
        std::string text = "x'";
        for (int i = 0; i < size; ++i) {
            text += fmt::format("{:02x}", bytes[i]);
        }
        return text + "'";
    }
    default:
        return std::string(ColumnText(row, column));
    }
}

std::optional<PrefsStore::Value> PrefsStore::DecodeValue(std::string_view type, sqlite3_stmt* row,
                                                         int column) {
    const int storage = sqlite3_column_type(row, column);
    if (type == "int" && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, column);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return Value(static_cast<int>(value));
        }
    } else if (type == "float" && storage == SQLITE_NULL) {
        // SQLite stores a NaN as NULL.
        return Value(std::numeric_limits<float>::quiet_NaN());
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        const double value = sqlite3_column_double(row, column);
        if (!std::isfinite(value) || std::fabs(value) <= std::numeric_limits<float>::max()) {
            return Value(static_cast<float>(value));
        }
    } else if (type == "string" && storage == SQLITE_TEXT) {
        return Value(std::string(ColumnText(row, column)));
    }
    return std::nullopt;
}

template <typename T> const T* PrefsStore::Find(std::string_view key) const {
    auto found = _cache.find(key);
    return found == _cache.end() ? nullptr : std::get_if<T>(&found->second);
}

int PrefsStore::GetInt(std::string_view key, int def) const {
    const int* value = Find<int>(key);
    return value != nullptr ? *value : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(def);
}

bool PrefsStore::SetInt(std::string_view key, int value) {
    return Put(key, Value(value));
}
bool PrefsStore::SetFloat(std::string_view key, float value) {
    return Put(key, Value(value));
}
bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    return Put(key, Value(std::string(value)));
}

bool PrefsStore::HasKey(std::string_view key) const {
    return _cache.find(key) != _cache.end();
}

bool PrefsStore::DeleteKey(std::string_view key) {
    if (auto unreadable = _unreadable.find(key); unreadable != _unreadable.end()) {
        _unreadable.erase(unreadable);
    }
    auto found = _cache.find(key);
    if (found != _cache.end()) {
        _cache.erase(found);
    }
    return Save(key);
}

bool PrefsStore::DeleteAll() {
    std::map<std::string, Value, std::less<>> cleared;
    cleared.swap(_cache);
    if (WriteWithRetry("every setting", [this] { return StepAndReset(_deleteAll); })) {
        _unsaved.clear();
        _unreadable.clear();
        return true;
    }
    // Until the clear is committed, each key it removed is an unsaved deletion of its own.
    for (const auto& entry : cleared) {
        _unsaved.insert(entry.first);
    }
    return false;
}

bool PrefsStore::SaveUnsaved() {
    RetryUnsaved();
    return _unsaved.empty();
}

std::vector<PrefEntry> PrefsStore::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(_cache.size());
    for (const auto& [key, value] : _cache) {
        entries.push_back(MakeEntry(key, value));
    }
    return entries;
}

std::optional<PrefEntry> PrefsStore::FindUnreadable(std::string_view key) const {
    auto found = _unreadable.find(key);
    return found == _unreadable.end() ? std::nullopt : std::optional<PrefEntry>(found->second);
}

std::optional<PrefEntry> PrefsStore::FindEntry(std::string_view key) const {
    auto found = _cache.find(key);
    if (found == _cache.end()) {
        return std::nullopt;
    }
    return MakeEntry(found->first, found->second);
}

PrefEntry PrefsStore::MakeEntry(const std::string& key, const Value& value) {
    std::string text = std::visit(Overloaded{[](int number) { return ShortestText(number); },
                                             [](float number) { return ShortestText(number); },
                                             [](const std::string& string) { return string; }},
                                  value);
    return PrefEntry{key, static_cast<PrefType>(value.index()), std::move(text)};
}

bool PrefsStore::Put(std::string_view key, Value value) {
    if (auto unreadable = _unreadable.find(key); unreadable != _unreadable.end()) {
        _unreadable.erase(unreadable);
    }
    auto found = _cache.find(key);
    if (found == _cache.end()) {
        _cache.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
    return Save(key);
}

// Writes the cached state of key (its value, or its absence); older unsaved changes follow a good write.
bool PrefsStore::Save(std::string_view key) {
    if (!WriteKey(key)) {
        _unsaved.emplace(key);
        return false;
    }
    if (!_unsaved.empty()) {
        if (auto found = _unsaved.find(key); found != _unsaved.end()) {
            _unsaved.erase(found);
        }
        RetryUnsaved();
    }
    return true;
}

void PrefsStore::RetryUnsaved() {
    for (auto it = _unsaved.begin(); it != _unsaved.end();) {
        if (!WriteKey(*it)) {
            return; // the file is still out of reach; the rest waits for the next change
        }
        it = _unsaved.erase(it);
    }
}

bool PrefsStore::WriteKey(std::string_view key) {
    return WriteWithRetry(key, [this, key] { return TryWriteKey(key); });
}

int PrefsStore::TryWriteKey(std::string_view key) {
    auto found = _cache.find(key);
    if (found == _cache.end()) {
        int rc = BindText(_delete, 1, key);
        return rc == SQLITE_OK ? StepAndReset(_delete) : rc;
    }
    const Value& value = found->second;
    int rc = BindText(_upsert, 1, key);
    if (rc == SQLITE_OK) {
        rc = BindText(_upsert, 2, PrefTypeName(static_cast<PrefType>(value.index())));
    }
    if (rc == SQLITE_OK) {
        rc = std::visit(Overloaded{[this](int number) { return sqlite3_bind_int(_upsert, 3, number); },
                                   [this](float number) {
                                       return sqlite3_bind_double(_upsert, 3, static_cast<double>(number));
                                   },
                                   [this](const std::string& text) { return BindText(_upsert, 3, text); }},
                        value);
    }
    if (rc != SQLITE_OK) {
        sqlite3_clear_bindings(_upsert);
        return rc;
    }
    return StepAndReset(_upsert);
}

// Each call of attempt runs one statement in autocommit mode, so SQLITE_DONE means committed.
template <typename Attempt> bool PrefsStore::WriteWithRetry(std::string_view what, Attempt attempt) {
    if (_db == nullptr || _state == State::ReadOnly) {
        return false; // memory only or read-only: the reason has been logged at open
    }
    std::chrono::milliseconds backoff = _policy.FirstBackoff;
    for (int tries = 1;; ++tries) {
        const int rc = attempt();
        if (rc == SQLITE_DONE) {
            _checkpointer.CutLogIfFull();
            return true;
        }
        if (!IsTransientCode(rc) || tries >= _policy.WriteAttempts) {
            Log::Error("prefs: could not save {}: {} (after {} attempts); kept in memory as unsaved", what,
                       sqlite3_errstr(rc), tries);
            return false;
        }
        Log::Warning("prefs: saving {} failed: {}; trying again", what, sqlite3_errstr(rc));
        std::this_thread::sleep_for(backoff);
        backoff *= 2;
    }
}

} // namespace engine
