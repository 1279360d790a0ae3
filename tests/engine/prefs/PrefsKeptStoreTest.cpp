/*
 * Covers stores that must be left as they are: files of another version, files or folders without
 * write permission, and stores opened for reading only. A damaged file, which is moved aside,
 * stands as the contrast. The tests make a real store, alter it with SQL or permissions, open it
 * again, and compare its bytes or values with those from before. CurrentState tells the outcomes
 * apart, since Open returns true for a read-only store but false for an unexpected one.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/RunSql.h"
#include "engine/prefs/TempFolder.h"
#include "engine/prefs/Unprivileged.h"
#include "support/Contains.h"

using engine::PrefsStore;

namespace {

// The values 37 and 5000 are checked again by the read-only test. The store goes out of scope at
// the end, before a caller alters the file or takes a copy of its bytes.
void WriteStore(const std::filesystem::path& file) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    ASSERT_TRUE(store.SetInt("Level", 37));
    ASSERT_TRUE(store.SetInt("Gold", 5000));
}

// Counting every entry reveals a backup or a leftover log beside the store, whatever its name.
std::size_t FilesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

// Readable stores of another version: each is a real store that the SQL then turns into such a file.
struct Unexpected {
    // Runs on a store already filled by WriteStore.
    const char* Sql;
    const char* WantProblem;
};

// The first row changes the version number alone. The second keeps a readable Level beside one
// entry of unknown type, so a single such entry is enough to refuse the whole store.
const Unexpected UnexpectedStores[] = {
    {"PRAGMA user_version = 2", "written by a newer version of the game (store version 2"},
    {"DROP TABLE prefs; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
     "WITHOUT ROWID; INSERT INTO prefs VALUES ('Level', 'int', 37), ('Skin', 'colour', 'red');",
     "the setting \"Skin\" has the type \"colour\", which this version does not know"},
};

} // namespace

TEST(PrefsUnexpectedStoreTest, IsKeptAsItWasAndNeitherReadNorWritten) {
    for (const Unexpected& unexpected : UnexpectedStores) {
        SCOPED_TRACE(unexpected.Sql);
        TempFolder folder;
        const std::filesystem::path file = folder / "prefs.db";
        WriteStore(file);
        RunSql(file, unexpected.Sql);
        // Taken after the SQL, which itself changes the file, and before the open under test.
        const std::string before = TempFolder::ReadFile(file);
        const std::size_t files = FilesIn(folder.Path());

        PrefsStore store;
        // Emptied so that the message found below must come from this opening.
        engine::Log::ClearRecent();
        EXPECT_FALSE(store.Open(file));
        EXPECT_EQ(store.CurrentState(), PrefsStore::State::Unexpected);
        EXPECT_TRUE(Contains(store.Problem(), unexpected.WantProblem)) << store.Problem();
        EXPECT_TRUE(Contains(engine::Log::Recent(), "is kept as it is and not used"))
            << engine::Log::Recent();
        EXPECT_FALSE(store.MovedAside().has_value());
        // Level is present in the file in both cases, so a miss here means nothing was loaded from
        // the refused store.
        EXPECT_FALSE(store.HasKey("Level"));
        EXPECT_FALSE(store.SetInt("Level", 1));
        // Closed before the comparison, so a write made while closing would be caught too.
        store.Close();

        // Comparing inside EXPECT_TRUE keeps the raw database bytes out of the failure message.
        EXPECT_TRUE(TempFolder::ReadFile(file) == before) << "the kept store was changed";
        EXPECT_EQ(FilesIn(folder.Path()), files);
    }
}

// A block of 'x' lacks the header of an SQLite file, so this is damage and not another version:
// Open succeeds with a fresh, writable store, and MovedAside names the old file's new place.
TEST(PrefsDamagedStoreTest, TheOpeningSaysWhereTheDamagedFileWent) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    TempFolder::WriteFile(file, std::string(4096, 'x'));
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    ASSERT_TRUE(store.MovedAside().has_value());
    EXPECT_TRUE(std::filesystem::exists(*store.MovedAside()));
    EXPECT_EQ(store.CurrentState(), PrefsStore::State::Writable);
}

// A read-only file and a read-only folder: the settings read, nothing is written, the same problem is told.
class PrefsReadOnlyTest : public testing::TestWithParam<bool> {
protected:
    // The store has to be written while writing is still allowed. With true, the file is writable
    // but its folder is not, so no log can be created beside it; with false, it is the other way
    // round. The modes grant reading to all users, not just to the owner.
    void SetUp() override {
        WriteStore(file);
        using std::filesystem::perms;
        const bool readOnlyFolder = GetParam();
        std::filesystem::permissions(folder.Path(), readOnlyFolder ? perms(0555) : perms::all);
        std::filesystem::permissions(file, readOnlyFolder ? perms(0666) : perms(0444));
    }
    // Deleting a file needs write permission on its folder, so the rights come back before the
    // members are destroyed.
    void TearDown() override {
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    }

    TempFolder folder;
    std::filesystem::path file = folder / "prefs.db";
};

TEST_P(PrefsReadOnlyTest, ReadsTheProgressAndWritesNothing) {
    const std::string before = TempFolder::ReadFile(file);
    // Root is not held back by permission bits and would find the store writable, hence
    // RunUnprivileged. The body reports by returning text, empty for success, and the check is
    // made outside.
    const std::string problem = RunUnprivileged([this]() -> std::string {
        PrefsStore store;
        if (!store.Open(file)) {
            return "not opened: " + store.Problem();
        }
        if (store.CurrentState() != PrefsStore::State::ReadOnly) {
            return "not read-only";
        }
        if (store.Problem() != file.string() +
                                   " cannot be written (a read-only file or folder): progress is not "
                                   "saved") {
            return "problem: " + store.Problem();
        }
        if (store.GetInt("Level") != 37 || store.GetInt("Gold") != 5000) {
            return "progress not read";
        }
        // The set returns false because nothing is saved, but the new value still holds in memory
        // for as long as the store lives.
        if (store.SetInt("Level", 38) || store.GetInt("Level") != 38) {
            return "a change claimed saved, or lost in memory";
        }
        return "";
    });
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(TempFolder::ReadFile(file) == before) << "the read-only store was changed";
}

INSTANTIATE_TEST_SUITE_P(FileOrFolder, PrefsReadOnlyTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ReadOnlyFolder" : "ReadOnlyFile";
                         });

// The writer stays open while the reader loads, so the reader has to see a committed value even if
// it is still only in the log.
TEST(PrefsReadOnlyAccessTest, ReadsBesideAWriterWithoutTouchingTheFile) {
    TempFolder folder;
    PrefsStore writer;
    PrefsStore reader;
    ASSERT_TRUE(writer.Open(folder / "prefs.db"));
    ASSERT_TRUE(writer.SetInt("Level", 9));
    ASSERT_TRUE(reader.Open(folder / "prefs.db", PrefsStore::Access::ReadOnly));
    EXPECT_EQ(reader.CurrentState(), PrefsStore::State::ReadOnly);
    EXPECT_EQ(reader.GetInt("Level"), 9);
    EXPECT_FALSE(reader.SetInt("Level", 1));
    reader.Close();
    writer.Close();
    // Reopening makes the writer load from disk, where the reader's refused 1 must not have
    // arrived.
    ASSERT_TRUE(writer.Open(folder / "prefs.db"));
    EXPECT_EQ(writer.GetInt("Level"), 9);
}

// SQLite creates a missing database by default; read-only access must not, yet a missing file
// counts as an empty store and not as a failure.
TEST(PrefsReadOnlyAccessTest, AMissingFileReadsAsEmptyAndIsNotCreated) {
    TempFolder folder;
    PrefsStore reader;
    ASSERT_TRUE(reader.Open(folder / "prefs.db", PrefsStore::Access::ReadOnly));
    EXPECT_TRUE(reader.Entries().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db"));
}
