#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/WalCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PrefType { Int, Float, String };

// "int", "float" or "string": the names the store file and the prefs command use.
const char* PrefTypeName(PrefType type);

// One setting as listed for the prefs dump: the value as fixed ASCII text (floats in the shortest form that
// reads back to the same float).
struct PrefEntry {
    std::string Key;
    PrefType Type = PrefType::Int;
    std::string Value;
};

// Player settings in one SQLite file, one row per key. Reads come from a cache loaded at open; every change
// is written and committed at once (its checkpoint into the database file comes later, in the background).
// A change that cannot be committed stays in the cache as unsaved (reads see it) and is written again with
// the next change. Main thread only.
class PrefsStore {
public:
    // How hard a write tries before it is reported as failed.
    struct RetryPolicy {
        std::chrono::milliseconds BusyTimeout{50};
        int WriteAttempts = 3;
        std::chrono::milliseconds FirstBackoff{1}; // doubled after each failed attempt
    };

    // Alternatives in PrefType order, so a value's index is its type.
    using TypedValue = std::variant<int, float, std::string>;

    PrefsStore();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    enum class Access { ReadWrite, ReadOnly };
    // After Open: where the settings come from and whether changes can reach the file.
    enum class State {
        Closed,
        Writable,
        ReadOnly,   // the file (or its folder) cannot be written: the settings read, changes stay unsaved
        Unexpected, // a store this version does not know how to read: kept as it is, nothing read
        Unavailable // no store could be opened at all
    };

    // Opens (or creates) the store; ":memory:" gives a store that lives only as long as the process. A file
    // SQLite reports as damaged is moved aside and replaced by a fresh one; a readable store of another
    // version, or with rows of an unknown type, is left untouched. A file or folder that cannot be written
    // (or Access::ReadOnly) opens read-only without writing anything. Returns true when the settings come
    // from the file; otherwise the store works in memory, every change reports unsaved, and Problem() says
    // why.
    bool Open(const std::filesystem::path& file, Access access = Access::ReadWrite);
    // Writes what is still unsaved (if it can) and closes; the cache is emptied.
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    State CurrentState() const { return _state; }
    const std::string& Problem() const { return _problem; }
    // Where a damaged file was moved by the last Open, if it was.
    const std::optional<std::filesystem::path>& MovedAside() const { return _movedAside; }
    const std::filesystem::path& Path() const { return _path; }

    void SetRetryPolicy(const RetryPolicy& policy);

    // A key stored with another type reads as the default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    // True only when the change is committed to the file.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool Set(std::string_view key, const TypedValue& value) { return Put(key, value); }
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Tries once more to write every unsaved change; true when nothing is left unsaved.
    bool SaveUnsaved();
    std::size_t UnsavedCount() const { return _unsaved.size(); }
    // No background checkpoint is waiting or running (always so for a store that has none).
    bool CheckpointIdle() const { return _checkpointer.Idle(); }

    // Every entry, sorted by key in byte order.
    std::vector<PrefEntry> Entries() const;
    std::optional<PrefEntry> FindEntry(std::string_view key) const;
    // A row whose value does not fit its type (a NULL, a blob, an int beyond 32 bits), as found in the file:
    // it reads as absent and stays in the file until the key is written.
    std::optional<PrefEntry> FindUnreadable(std::string_view key) const;

private:
    using Value = TypedValue;
    enum class OpenResult { Opened, Damaged, Unavailable, Unexpected };
    // How the connection reaches the file; Immutable reads a file whose folder cannot even hold SQLite's
    // shared-memory file.
    enum class Connection { ReadWrite, ReadOnly, Immutable };

    OpenResult TryOpen(const std::filesystem::path& file, Connection connection, std::string& reason);
    OpenResult OpenReadOnly(const std::filesystem::path& file, bool denied, std::string& reason);
    void OpenConnection(const std::filesystem::path& file, Connection connection);
    void SetJournal(bool inMemory);
    void Exec(const char* sql);
    std::string QueryText(const char* sql);
    void CheckIntegrity();
    void CheckSchema();
    void EnsureSchema();
    void PrepareStatements();
    void LoadCache();
    void CloseConnection();
    bool ReplaceDamagedFile(const std::filesystem::path& file, const std::string& reason);

    static int OnBusy(void* self, int tries);
    static std::optional<Value> DecodeValue(std::string_view type, sqlite3_stmt* row, int column);
    static std::string DescribeValue(sqlite3_stmt* row, int column);
    static PrefEntry MakeEntry(const std::string& key, const Value& value);
    template <typename T> const T* Find(std::string_view key) const;
    bool Put(std::string_view key, Value value);
    bool Save(std::string_view key);
    bool WriteKey(std::string_view key);
    int TryWriteKey(std::string_view key);
    template <typename Attempt> bool WriteWithRetry(std::string_view what, Attempt attempt);
    void RetryUnsaved();

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::filesystem::path _path;
    RetryPolicy _policy;
    std::chrono::steady_clock::time_point _busySince;
    std::map<std::string, Value, std::less<>> _cache;
    // Keys whose cached state (a value, or its absence) is not yet in the file.
    std::set<std::string, std::less<>> _unsaved;
    std::map<std::string, PrefEntry, std::less<>> _unreadable;
    State _state = State::Closed;
    std::string _problem;
    std::optional<std::filesystem::path> _movedAside;
    WalCheckpointer _checkpointer;
};

} // namespace engine
