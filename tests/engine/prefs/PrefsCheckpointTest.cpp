#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sqlite3.h>
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/TempFolder.h"
#include "support/WorkerDeadline.h"

using engine::PrefsStore;
using engine::WalCheckpointer;

namespace {

// SQLite's default page size, which the store keeps; each small commit adds one page to the log.
constexpr std::uintmax_t PageBytes = 4096;

std::string CheckpointKey(int index) {
    std::string key = "Key";
    key += std::to_string(index);
    return key;
}

class PrefsCheckpointTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.Open(file)); }

    void WaitForTheBackground() {
        ASSERT_TRUE(workerdeadline::WaitUntil([this] { return store.CheckpointIdle(); }));
    }

    std::uintmax_t LogBytes() const {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(folder / "prefs.db-wal", ec);
        return ec ? 0 : size;
    }

    TempFolder folder;
    std::filesystem::path file = folder / "prefs.db";
    PrefsStore store;
};

// How many of the keys the database file holds when read on its own, without the log beside it.
int KeysInTheDatabaseFileAlone(const std::filesystem::path& file, int keys) {
    TempFolder copy;
    std::filesystem::copy_file(file, copy / "alone.db");
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2((copy / "alone.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE key = ?1", -1, &stmt, nullptr),
              SQLITE_OK);
    int found = 0;
    for (int i = 0; i < keys; ++i) {
        const std::string key = CheckpointKey(i);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        found += sqlite3_column_int(stmt, 0);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return found;
}

} // namespace

// The frame thread only commits to the log; the copy into the database file happens in the background while
// the store stays open (SQLite's own checkpoint would wait for a thousand pages, on the writing thread).
TEST_F(PrefsCheckpointTest, CommitsReachTheDatabaseFileInTheBackground) {
    const int keys = WalCheckpointer::WakeFrames * 2;
    for (int i = 0; i < keys; ++i) {
        ASSERT_TRUE(store.SetInt(CheckpointKey(i), i));
    }
    WaitForTheBackground();
    EXPECT_EQ(KeysInTheDatabaseFileAlone(file, keys), keys);
}

// Writes in bursts with quiet moments between, as play makes them: the log starts over after each catch-up
// instead of holding every page ever written (50 bursts of 100 pages would be 20 MB).
TEST_F(PrefsCheckpointTest, TheLogStaysSmallWhileTheGameWrites) {
    const std::string name(1000, 'n');
    for (int burst = 0; burst < 50; ++burst) {
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(store.SetString(CheckpointKey(i % 10), name + std::to_string(burst)));
        }
        WaitForTheBackground();
    }
    EXPECT_LE(LogBytes(), static_cast<std::uintmax_t>(WalCheckpointer::LogSizeLimitBytes) * 2);
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetString(CheckpointKey(3)), name + "49");
}

// Writes without a pause never let the background catch up; the log is still cut back at its ceiling.
TEST_F(PrefsCheckpointTest, WritesWithoutAPauseStillKeepTheLogBelowItsCeiling) {
    const int writes = WalCheckpointer::CeilingFrames * 2;
    for (int i = 0; i < writes; ++i) {
        ASSERT_TRUE(store.SetInt(CheckpointKey(i % 10), i));
    }
    EXPECT_LE(LogBytes(), static_cast<std::uintmax_t>(WalCheckpointer::CeilingFrames) * PageBytes);
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt(CheckpointKey((writes - 1) % 10)), writes - 1);
}
