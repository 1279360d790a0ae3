/*
 * Checks what PrefsStore promises: typed reads with defaults, values that survive a reopen, and
 * changes that are kept while the file cannot be written. The fixture opens a store on a file of
 * its own, and Reopen makes later reads come from that file. WriteLock makes saves fail by holding
 * SQLite's write lock from a second connection, through which it can also count committed rows. A
 * change that fails to save still shows in reads, counts as unsaved, and is written by a later
 * successful set, by SaveUnsaved or on closing. The last test covers the static Prefs front and
 * the store installed behind it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/TempFolder.h"
#include "support/Contains.h"

using engine::PrefEntry;
using engine::PrefsStore;
using engine::PrefType;

namespace {

class PrefsStoreTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.Open(file)); }

    // Close writes unsaved changes too, so a value found after Reopen does not prove that its own
    // Set saved it. Tests that need that proof check the Set's result or use CommittedRows.
    void Reopen() {
        store.Close();
        ASSERT_TRUE(store.Open(file));
    }

    // Members are destroyed in reverse order, so the store is gone before the folder is removed.
    TempFolder folder;
    std::filesystem::path file = folder / "prefs.db";
    PrefsStore store;
};

// A second connection that holds the write lock, as another process writing the same file would.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK);
        // IMMEDIATE takes the write lock now. A plain BEGIN would wait for the first write and
        // leave the store free to save.
        EXPECT_EQ(sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Closing the connection rolls back an open transaction, so leaving the scope frees the lock
    // even without Release.
    ~WriteLock() { sqlite3_close(_db); }
    // Nothing was written in this transaction, so the rollback only gives up the lock. Call it
    // once: a second ROLLBACK finds no transaction and fails. The connection stays open for
    // CommittedRows.
    void Release() { EXPECT_EQ(sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK); }

    // Rows with this key that are committed in the file.
    int CommittedRows(const std::string& key) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_db, "SELECT count(*) FROM prefs WHERE key = ?1", -1, &stmt, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // count(*) gives one row even when nothing matches, so a missing key is a row holding 0,
        // not the end of the results.
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        int rows = sqlite3_column_int(stmt, 0);
        // An unfinalized statement would make sqlite3_close refuse to close the connection.
        sqlite3_finalize(stmt);
        return rows;
    }

private:
    sqlite3* _db = nullptr;
};

// No busy timeout and two attempts: a locked write fails quickly but still goes through one retry.
constexpr PrefsStore::RetryPolicy FailFast{std::chrono::milliseconds(0), 2, std::chrono::milliseconds(0)};

} // namespace

TEST_F(PrefsStoreTest, MissingKeysReadAsTheDefault) {
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_EQ(store.GetInt("Level"), 0);
    EXPECT_EQ(store.GetInt("Level", 7), 7);
    EXPECT_EQ(store.GetFloat("Volume"), 0.0f);
    EXPECT_EQ(store.GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("Name"), "");
    EXPECT_EQ(store.GetString("Name", "Player"), "Player");
}

TEST_F(PrefsStoreTest, ValuesKeepEveryBitAcrossReopen) {
    const std::vector<int> ints = {0, -1, 1, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};
    // Chosen for what a careless round trip loses: the sign of -0.0, the denormal 1e-40, the
    // infinity. 16777217 is already rounded to 16777216 by the literal.
    const std::vector<float> floats = {
        0.1f,       -0.0f, 1e-40f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity(),
        16777217.0f};
    // The length 10 is passed because the constructor without it would stop at the nul character.
    const std::vector<std::string> strings = {"", "剑与盾", std::string("nul\0inside", 10),
                                              std::string(100000, 'x'), "tab\tand\nnewline"};
    // The defaults 42 and "default" are not among the stored values, so a lost key cannot pass for
    // a stored one.
    auto check = [&] {
        for (std::size_t i = 0; i < ints.size(); ++i) {
            EXPECT_EQ(store.GetInt("i" + std::to_string(i), 42), ints[i]) << i;
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            // Compared as bits because -0.0f == 0.0f is true and would hide a lost sign.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("f" + std::to_string(i), 42.0f)),
                      std::bit_cast<std::uint32_t>(floats[i]))
                << i;
        }
        for (std::size_t i = 0; i < strings.size(); ++i) {
            EXPECT_EQ(store.GetString("s" + std::to_string(i), "default"), strings[i]) << i;
        }
    };
    for (std::size_t i = 0; i < ints.size(); ++i) {
        ASSERT_TRUE(store.SetInt("i" + std::to_string(i), ints[i]));
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        ASSERT_TRUE(store.SetFloat("f" + std::to_string(i), floats[i]));
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        ASSERT_TRUE(store.SetString("s" + std::to_string(i), strings[i]));
    }
    // Checked once against the live store and once against what the file gives back.
    check();
    Reopen();
    check();
}

TEST_F(PrefsStoreTest, NanSurvivesReopen) {
    // SQLite turns a bound NaN into NULL; the store must still read it back as a NaN float.
    ASSERT_TRUE(store.SetFloat("Speed", std::numeric_limits<float>::quiet_NaN()));
    Reopen();
    // The default is an ordinary number, so falling back to it would fail here.
    EXPECT_TRUE(std::isnan(store.GetFloat("Speed", 1.0f)));
    ASSERT_TRUE(store.FindEntry("Speed"));
    EXPECT_EQ(store.FindEntry("Speed")->Type, PrefType::Float);
}

TEST_F(PrefsStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
    ASSERT_TRUE(store.SetInt("Coins", 5));
    // There is no conversion on reading: the int 5 is not returned as 5.0f, the caller gets its
    // own default.
    EXPECT_EQ(store.GetFloat("Coins", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("Coins", "none"), "none");
    // A set replaces the type together with the value, so from here on Coins is a string and no
    // longer readable as an int.
    ASSERT_TRUE(store.SetString("Coins", "many"));
    Reopen();
    EXPECT_EQ(store.GetInt("Coins", 3), 3);
    EXPECT_EQ(store.GetString("Coins"), "many");
    EXPECT_TRUE(store.HasKey("Coins"));
}

TEST_F(PrefsStoreTest, DeleteKeyRemovesOnlyThatKey) {
    ASSERT_TRUE(store.SetInt("Level", 4));
    ASSERT_TRUE(store.SetInt("Coins", 90));
    EXPECT_TRUE(store.DeleteKey("Level"));
    // Deleting a key that was never set counts as success.
    EXPECT_TRUE(store.DeleteKey("NeverSet"));
    EXPECT_FALSE(store.HasKey("Level"));
    Reopen();
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    EXPECT_EQ(store.GetInt("Coins"), 90);
}

TEST_F(PrefsStoreTest, DeleteAllEmptiesTheFileAndLaterSetsStillSave) {
    ASSERT_TRUE(store.SetInt("Level", 4));
    ASSERT_TRUE(store.SetString("Name", "Ann"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.Entries().empty());
    ASSERT_TRUE(store.SetInt("Coins", 1));
    Reopen();
    // One entry means that the clear reached the file and that the later set did not bring back
    // the older keys.
    ASSERT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.GetInt("Coins"), 1);
}

TEST_F(PrefsStoreTest, KeysWithSqlTextStayPlainKeys) {
    const std::vector<std::string> keys = {"'; DROP TABLE prefs; --",
                                           "a' OR '1'='1",
                                           "\"quoted\"",
                                           "Robert'); DELETE FROM prefs; --",
                                           "%",
                                           "_",
                                           "key?1"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The values start at 1 because GetInt returns 0 for a missing key; each key has its own
        // number, so mixed-up keys show as well.
        ASSERT_TRUE(store.SetInt(keys[i], static_cast<int>(i) + 1));
    }
    ASSERT_TRUE(store.SetString("Sql", "'); DELETE FROM prefs; --"));
    EXPECT_TRUE(store.DeleteKey("a' OR '1'='1"));
    Reopen();
    EXPECT_FALSE(store.HasKey("a' OR '1'='1"));
    EXPECT_FALSE(store.HasKey("a"));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != "a' OR '1'='1") {
            EXPECT_EQ(store.GetInt(keys[i]), static_cast<int>(i) + 1) << keys[i];
        }
    }
    EXPECT_EQ(store.GetString("Sql"), "'); DELETE FROM prefs; --");
    // Seven keys, less the deleted one, plus "Sql" makes seven again.
    EXPECT_EQ(store.Entries().size(), keys.size());
}

TEST_F(PrefsStoreTest, EntriesAreSortedByBytesWithTypeAndText) {
    ASSERT_TRUE(store.SetInt("b", -12));
    ASSERT_TRUE(store.SetString("\xC3\xA9t\xC3\xA9", "summer"));
    ASSERT_TRUE(store.SetFloat("B", 0.1f));
    ASSERT_TRUE(store.SetString("a", "x"));
    ASSERT_TRUE(store.SetFloat("a1", 1e10f));
    Reopen();
    const std::vector<PrefEntry> entries = store.Entries();
    ASSERT_EQ(entries.size(), 5u);
    // Byte order puts "B" (0x42) before "a" (0x61), "a" before the longer "a1", and the accented
    // key last because its first byte is 0xC3, which must compare as unsigned. Floats are given as
    // short text, 0.1 and not 0.100000001.
    const std::vector<std::tuple<std::string, PrefType, std::string>> expected = {
        {"B", PrefType::Float, "0.1"},
        {"a", PrefType::String, "x"},
        {"a1", PrefType::Float, "1e+10"},
        {"b", PrefType::Int, "-12"},
        {"\xC3\xA9t\xC3\xA9", PrefType::String, "summer"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(std::tie(entries[i].Key, entries[i].Type, entries[i].Value), expected[i]) << i;
    }
}

TEST_F(PrefsStoreTest, ALockedFileLeavesTheChangeUnsavedUntilTheNextSet) {
    store.SetRetryPolicy(FailFast);
    ASSERT_TRUE(store.SetInt("Level", 1));
    // Taken after the first set, so the file holds Level 1 while the store moves on to 2.
    WriteLock lock(file);
    engine::Log::ClearRecent();

    EXPECT_FALSE(store.SetInt("Level", 2));
    EXPECT_EQ(store.GetInt("Level"), 2); // reads see the unsaved value
    EXPECT_EQ(store.UnsavedCount(), 1u);
    EXPECT_TRUE(Contains(engine::Log::Recent(), "[W] prefs: saving Level failed"));
    EXPECT_TRUE(Contains(engine::Log::Recent(), "[E] prefs: could not save Level"));
    // A deletion that cannot be written is an unsaved change of its own, even for a key that was
    // never stored: Level and Coins make 2.
    EXPECT_FALSE(store.DeleteKey("Coins"));
    EXPECT_EQ(store.UnsavedCount(), 2u);

    lock.Release();
    EXPECT_TRUE(store.SetInt("Stars", 3)); // writes the older unsaved changes too
    EXPECT_EQ(store.UnsavedCount(), 0u);
    // Asked through the other connection before Reopen, whose Close could have done the saving
    // instead.
    EXPECT_EQ(lock.CommittedRows("Stars"), 1);
    Reopen();
    EXPECT_EQ(store.GetInt("Level"), 2);
    EXPECT_EQ(store.GetInt("Stars"), 3);
}

// Within the busy timeout a write waits for a lock that another connection holds briefly (the background
// checkpoint's does) instead of failing.
TEST_F(PrefsStoreTest, AWriteWaitsForALockThatIsSoonReleased) {
    // With a single attempt there is no retry to help, so success can only come from waiting. The
    // 20 second limit is far above the 20 ms for which the lock is held.
    store.SetRetryPolicy({std::chrono::seconds(20), 1, std::chrono::milliseconds(0)});
    WriteLock lock(file);
    std::thread releaser([&lock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        lock.Release();
    });
    const bool saved = store.SetInt("Level", 5);
    // Joined before the lock is used here again, as both threads share its connection. A
    // std::thread destroyed without a join would end the program.
    releaser.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(lock.CommittedRows("Level"), 1);
}

TEST_F(PrefsStoreTest, AFailedSetIsNotInTheFile) {
    store.SetRetryPolicy(FailFast);
    WriteLock lock(file);
    EXPECT_FALSE(store.SetString("Name", "Ann"));
    EXPECT_EQ(lock.CommittedRows("Name"), 0);
    lock.Release();
    // The lock going away writes nothing by itself; the row appears only once SaveUnsaved runs.
    EXPECT_EQ(lock.CommittedRows("Name"), 0);
    EXPECT_TRUE(store.SaveUnsaved());
    EXPECT_EQ(lock.CommittedRows("Name"), 1);
}

TEST_F(PrefsStoreTest, AWriteIsTriedExactlyAsOftenAsThePolicySays) {
    for (int attempts : {1, 2, 4}) {
        store.SetRetryPolicy({std::chrono::milliseconds(0), attempts, std::chrono::milliseconds(0)});
        WriteLock lock(file);
        engine::Log::ClearRecent();
        EXPECT_FALSE(store.SetInt("Level", attempts));
        const std::string log = engine::Log::Recent();
        std::size_t retries = 0;
        // Each failed try but the last announces another one, so 1, 2 and 4 attempts give 0, 1 and
        // 3 matches.
        for (std::size_t at = log.find("trying again"); at != std::string::npos;
             at = log.find("trying again", at + 1)) {
            ++retries;
        }
        EXPECT_EQ(retries, static_cast<std::size_t>(attempts - 1)) << attempts << " attempts";
        EXPECT_TRUE(Contains(log, "(after " + std::to_string(attempts) + " attempts)")) << log;
        lock.Release();
        ASSERT_TRUE(store.SaveUnsaved()); // the next round starts with nothing left to retry
    }
}

TEST_F(PrefsStoreTest, AFailedDeleteAllKeepsEachDeletionUnsaved) {
    store.SetRetryPolicy(FailFast);
    ASSERT_TRUE(store.SetInt("Level", 4));
    ASSERT_TRUE(store.SetInt("Coins", 90));
    {
        WriteLock lock(file);
        EXPECT_FALSE(store.DeleteAll());
        EXPECT_FALSE(store.HasKey("Level"));
        // The clear is remembered as one deletion for each key, Level and Coins, while the file
        // still holds both rows.
        EXPECT_EQ(store.UnsavedCount(), 2u);
        EXPECT_EQ(lock.CommittedRows("Level"), 1);
        // A key set again after the failed clear must survive the clear being written later.
        EXPECT_FALSE(store.SetInt("Coins", 5));
    }
    EXPECT_TRUE(store.SaveUnsaved());
    Reopen();
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_EQ(store.GetInt("Coins"), 5);
}

TEST_F(PrefsStoreTest, UnsavedChangesAreWrittenOnClose) {
    store.SetRetryPolicy(FailFast);
    {
        WriteLock lock(file);
        EXPECT_FALSE(store.SetInt("Level", 9));
    }
    // The lock went with its scope, so the Close in here can write the change.
    Reopen();
    EXPECT_EQ(store.GetInt("Level"), 9);
}

TEST(PrefsStoreLocationTest, AnUnwritableLocationKeepsSettingsInMemoryOnly) {
    TempFolder folder;
    TempFolder::WriteFile(folder / "not-a-folder", "x");
    PrefsStore store;
    engine::Log::ClearRecent();
    // A file where the folder should be: nothing can be created there, whoever runs the test.
    EXPECT_FALSE(store.Open(folder / "not-a-folder" / "prefs.db"));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(Contains(engine::Log::Recent(), "[E] prefs: cannot open the settings store"));
    // The result says that nothing was saved, yet the value is kept and readable for as long as
    // the store lives.
    EXPECT_FALSE(store.SetInt("Level", 3));
    EXPECT_EQ(store.GetInt("Level"), 3);
    EXPECT_EQ(store.UnsavedCount(), 1u);
    EXPECT_EQ(TempFolder::ReadFile(folder / "not-a-folder"), "x");
}

TEST(PrefsStoreLocationTest, MemoryStoreCommitsWithoutAFile) {
    PrefsStore store;
    // SQLite's own name for a database in memory. It has to reach SQLite unchanged, or a file of
    // that name would appear in the working folder.
    ASSERT_TRUE(store.Open(":memory:"));
    EXPECT_TRUE(store.SetInt("Level", 2));
    EXPECT_EQ(store.GetInt("Level"), 2);
    EXPECT_FALSE(std::filesystem::exists(":memory:"));
}

TEST(PrefsFacadeTest, WorksWithoutAStoreAndForwardsToTheInstalledOne) {
    // Without an installed store the front uses one of its own, which still works. Its FacadeLevel
    // is found again at the end, so installing another store does not clear it.
    engine::Prefs::Install(nullptr);
    EXPECT_TRUE(engine::Prefs::SetInt("FacadeLevel", 6));
    EXPECT_EQ(engine::Prefs::GetInt("FacadeLevel", 1), 6);

    PrefsStore store;
    ASSERT_TRUE(store.Open(":memory:"));
    engine::Prefs::Install(&store);
    EXPECT_EQ(&engine::Prefs::Store(), &store);
    // The installed store has never seen this key, so the 6 set before must not show through.
    EXPECT_EQ(engine::Prefs::GetInt("FacadeLevel", 1), 1);
    EXPECT_TRUE(engine::Prefs::SetString("FacadeName", "Ann"));
    EXPECT_TRUE(engine::Prefs::SetFloat("FacadeVolume", 0.25f));
    EXPECT_EQ(store.GetString("FacadeName"), "Ann");
    EXPECT_EQ(engine::Prefs::GetFloat("FacadeVolume"), 0.25f);
    EXPECT_TRUE(engine::Prefs::DeleteKey("FacadeName"));
    EXPECT_FALSE(engine::Prefs::HasKey("FacadeName"));
    EXPECT_TRUE(engine::Prefs::DeleteAll());
    EXPECT_TRUE(store.Entries().empty());

    // Prefs is shared by the whole process and would otherwise keep pointing at the local store
    // after it is destroyed.
    engine::Prefs::Install(nullptr);
    EXPECT_EQ(engine::Prefs::GetInt("FacadeLevel", 1), 6);
    // Removes the key from the store that outlives this test, so that later tests do not find it.
    EXPECT_TRUE(engine::Prefs::DeleteKey("FacadeLevel"));
}
