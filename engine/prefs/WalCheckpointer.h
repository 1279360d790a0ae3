#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

// Copies a store's write-ahead log back into its database file on a thread and a connection of its own, so
// that a write on the frame thread never waits for a checkpoint (SQLite's own checkpoint runs inside the
// commit that fills the log and takes milliseconds). A commit only appends to the log, which is what makes
// it survive a killed process; the copying can happen any time later.
//
// The writing connection reports each commit through its WAL hook. Once the log holds WakeFrames pages, a
// passive checkpoint is run in the background: it never blocks the writer, and once it has copied the
// whole log the writer's next commit starts the log over from its beginning. Writes that come faster than
// the background can copy them make the log grow; at CeilingFrames the writer copies the whole log and
// cuts it to nothing itself, a rare stall instead of a log without bound.
class WalCheckpointer {
public:
    static constexpr int WakeFrames = 64;
    static constexpr int CeilingFrames = 4096;
    // The log is cut back to this size when it starts over after having grown past it.
    static constexpr long long LogSizeLimitBytes = 1024 * 1024;
    // How long the writer must have paused before a pass starts.
    static constexpr std::chrono::milliseconds QuietTime{3};
    // How long cutting the log waits for a background pass to end.
    static constexpr std::chrono::milliseconds TruncateWait{200};

    WalCheckpointer() = default;
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Opens a connection of its own to file, starts the thread and takes over the writer's checkpoints.
    // False when the connection cannot be opened: the writer then keeps SQLite's own checkpoints.
    bool Start(const std::filesystem::path& file, sqlite3* writer);
    // Waits for a running pass, closes the connection and gives the writer back SQLite's own checkpoints.
    // Returns the SQLite code of the last pass that failed (SQLITE_OK when none did) for the writer's thread
    // to report, since the background thread does not log.
    int Stop();
    // No pass is waiting or running.
    bool Idle() const;
    // After a write is done, on the writer's thread: cuts the log if it has reached the ceiling.
    void CutLogIfFull();

private:
    bool ReadsTheLog();
    static int OnCommit(void* self, sqlite3* db, const char* schema, int frames);
    void NoteCommit(bool wantsPass);
    bool WaitForAPause(std::unique_lock<std::mutex>& lock);
    void Run();
    void StartLogOver();

    sqlite3* _db = nullptr;
    sqlite3* _writer = nullptr;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _passDone;
    bool _requested = false;
    bool _running = false;
    bool _paused = false; // while the writer cuts the log
    bool _stopping = false;
    int _lastFailure = 0;
    long long _commits = 0;
    std::chrono::steady_clock::time_point _lastCommit;
    // Touched on the writer's thread only: the log's size at the last commit, whether it has reached the
    // ceiling, and the ceiling.
    int _frames = 0;
    bool _full = false;
    int _ceiling = CeilingFrames;
};

} // namespace engine
