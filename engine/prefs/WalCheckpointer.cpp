#include "engine/prefs/WalCheckpointer.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

namespace {

// SQLite's own checkpoint threshold, given back when the background stops.
constexpr int SqliteDefaultFrames = 1000;

} // namespace

WalCheckpointer::~WalCheckpointer() {
    Stop();
}

bool WalCheckpointer::Start(const std::filesystem::path& file, sqlite3* writer) {
    Stop();
    if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK || !ReadsTheLog()) {
        Log::Warning("prefs: no background checkpoints for {} ({}); commits checkpoint as they fill the log",
                     file.string(), _db != nullptr ? sqlite3_errmsg(_db) : "out of memory");
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    _writer = writer;
    _stopping = false;
    _paused = false;
    _requested = false;
    _lastFailure = SQLITE_OK;
    _full = false;
    _ceiling = CeilingFrames;
    // As the writer's: a commit here (one that starts the log over) syncs only the log's new header.
    sqlite3_exec(_db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    // The log is cut back when this connection starts it over, as when the writer does.
    const std::string limit = fmt::format("PRAGMA journal_size_limit = {}", LogSizeLimitBytes);
    sqlite3_exec(_db, limit.c_str(), nullptr, nullptr, nullptr);
    _thread = std::thread([this] { Run(); });
    sqlite3_wal_hook(_writer, &WalCheckpointer::OnCommit, this);
    return true;
}

// A new connection learns that the file keeps a write-ahead log only when it first reads; until then a
// checkpoint on it does nothing.
bool WalCheckpointer::ReadsTheLog() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA journal_mode", -1, &stmt, nullptr) != SQLITE_OK) {
        return false;
    }
    const bool wal = sqlite3_step(stmt) == SQLITE_ROW &&
                     std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "wal";
    sqlite3_finalize(stmt);
    return wal;
}

int WalCheckpointer::Stop() {
    if (!_thread.joinable()) {
        return SQLITE_OK;
    }
    sqlite3_wal_autocheckpoint(_writer, SqliteDefaultFrames);
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
    sqlite3_close(_db);
    _db = nullptr;
    _writer = nullptr;
    return _lastFailure;
}

bool WalCheckpointer::Idle() const {
    const std::lock_guard lock(_mutex);
    return !_requested && !_running;
}

// On the writer's thread, right after each commit and inside it, with the pages the log now holds.
int WalCheckpointer::OnCommit(void* self, sqlite3* /*db*/, const char* /*schema*/, int frames) {
    auto& checkpointer = *static_cast<WalCheckpointer*>(self);
    checkpointer._frames = frames;
    if (frames >= checkpointer._ceiling) {
        checkpointer._full =
            true; // cut once the statement is done: inside the commit it would wait on itself
    }
    checkpointer.NoteCommit(frames >= WakeFrames);
    return SQLITE_OK;
}

void WalCheckpointer::CutLogIfFull() {
    if (!_full) {
        return;
    }
    _full = false;
    std::unique_lock lock(_mutex);
    _paused = true;
    _passDone.wait_for(lock, TruncateWait, [this] { return !_running; });
    lock.unlock();
    const int rc = sqlite3_wal_checkpoint_v2(_writer, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    lock.lock();
    _paused = false;
    lock.unlock();
    _wake.notify_one();
    // A reader that kept the log from being cut must not make every later commit wait again.
    _ceiling = rc == SQLITE_OK ? CeilingFrames : _frames + CeilingFrames;
    Log::Warning("prefs: the write-ahead log reached {} pages faster than the background could copy it; "
                 "cut on the writing thread: {}",
                 _frames, sqlite3_errstr(rc));
}

// Wakes the background only for a pass newly asked for: one waiting for a pause sees the later commit when
// its wait ends, so a burst of commits costs no thread switches.
void WalCheckpointer::NoteCommit(bool wantsPass) {
    bool wake = false;
    {
        const std::lock_guard lock(_mutex);
        ++_commits;
        _lastCommit = std::chrono::steady_clock::now();
        wake = wantsPass && !_requested;
        _requested = _requested || wantsPass;
    }
    if (wake) {
        _wake.notify_one();
    }
}

// A frame's writes come together; a pass waits for them to pause, so that it runs beside the rest of the
// frame instead of beside the writes.
bool WalCheckpointer::WaitForAPause(std::unique_lock<std::mutex>& lock) {
    while (!_stopping) {
        const auto pauseEnds = _lastCommit + QuietTime;
        if (!_paused && std::chrono::steady_clock::now() >= pauseEnds) {
            return true;
        }
        _wake.wait_until(lock, _paused ? std::chrono::steady_clock::now() + QuietTime : pauseEnds);
    }
    return false;
}

void WalCheckpointer::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || _requested; });
        if (!WaitForAPause(lock)) {
            return;
        }
        _requested = false;
        _running = true;
        const long long commitsBefore = _commits;
        lock.unlock();
        // Passive: copies what no reader still needs and never waits for the writer or a lock.
        int logFrames = 0;
        int copied = 0;
        const int rc =
            sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
        lock.lock();
        const bool writerStayedQuiet = _commits == commitsBefore;
        lock.unlock();
        if (rc == SQLITE_OK && writerStayedQuiet && logFrames > 1 && copied == logFrames) {
            StartLogOver();
        }
        lock.lock();
        _running = false;
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
            _lastFailure = rc;
        }
        _passDone.notify_all();
    }
}

// Once the whole log is copied it can start over from its beginning, and whoever writes next writes and
// syncs its new header (a millisecond or more). This thread does, with the smallest write there is (the
// store's version rewritten with the value it has, one page), so that the frame thread finds the log begun.
// Should the frame thread hold the lock, the start is left to it.
void WalCheckpointer::StartLogOver() {
    if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return; // the frame thread is writing
    }
    sqlite3_stmt* stmt = nullptr;
    bool written = false;
    if (sqlite3_prepare_v2(_db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const std::string rewrite = fmt::format("PRAGMA user_version = {}", sqlite3_column_int(stmt, 0));
        written = sqlite3_exec(_db, rewrite.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(_db, written ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace engine
