/*
 * Puts something unusable where the store's file belongs, opens a store there and checks what
 * became of the old content. Damaged or foreign files, and even a folder, are moved to a backup
 * name and replaced by a fresh store, which must then keep values across a reopen. The
 * parameterised test runs once for each entry of Damages; the others handle leftover journals,
 * repeated damage, a file without read permission and an empty file. The last two must not lead to
 * a backup.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/RunSql.h"
#include "engine/prefs/TempFolder.h"
#include "engine/prefs/Unprivileged.h"

using engine::PrefsStore;

namespace {

// A real store with enough rows to span several pages.
void WriteFullStore(const std::filesystem::path& file) {
    // 300 values of 200 bytes make 60,000 bytes, more than 14 pages of 4096, so both halving the
    // file and overwriting its fourth page hit stored data.
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(
            store.SetString("Key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26))));
    }
}

// The first half keeps the header, so the file still looks like a database while pages it counts
// on are gone.
void Truncate(const std::filesystem::path& file) {
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

// The file keeps its length. The range must end inside it, because replacing past the end would
// make the file longer.
void Overwrite(const std::filesystem::path& file, std::size_t offset, std::size_t count) {
    std::string content = TempFolder::ReadFile(file);
    ASSERT_LT(offset + count, content.size());
    content.replace(offset, count, std::string(count, '\xA5'));
    TempFolder::WriteFile(file, content);
}

// Name becomes part of the test's name, so it may hold only letters, digits and underscores. Apply
// creates the damaged file itself; nothing exists at the path before.
struct Damage {
    const char* Name;
    std::function<void(const std::filesystem::path&)> Apply;
};

// The entries range from plain text, through broken stores, to intact databases that are not a
// settings store. The static builds the list on first use, whenever GoogleTest asks for it.
const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages = {
        {"Garbage",
         [](const auto& file) {
             // The 200 lines come to about 4,900 bytes, far more than SQLite's 100-byte header, so
             // the file is refused for its content and not for being too short.
             std::string text;
             for (int i = 0; i < 200; ++i) {
                 text += "not a database, line " + std::to_string(i) + "\n";
             }
             TempFolder::WriteFile(file, text);
         }},
        {"TruncatedStore",
         [](const auto& file) {
             WriteFullStore(file);
             Truncate(file);
         }},
        {"DamagedPage",
         [](const auto& file) {
             WriteFullStore(file);
             // Offset 12308 is 20 bytes into the fourth page. The first page stays intact, so the
             // damage shows only when that later page is read or checked.
             Overwrite(file, 4096 * 3 + 20, 200);
         }},
        {"AnotherProgramsDatabase",
         [](const auto& file) { RunSql(file, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        {"OurIdButAnotherTable",
         [](const auto& file) {
             // The table is called prefs but has just a name column. An application id and a
             // version number are set too, and these marks alone must not make it pass as a
             // settings store.
             RunSql(file, "CREATE TABLE prefs (name TEXT); PRAGMA application_id = 1397769810; "
                          "PRAGMA user_version = 1;");
         }},
    };
    return damages;
}

// regex_match needs the whole name to fit: a stamp of 8 and 6 digits, then an optional counter.
// The store itself and its log are therefore not counted. Directory order is unspecified, so a
// caller expecting several backups has to sort.
std::vector<std::filesystem::path> Backups(const std::filesystem::path& folder) {
    static const std::regex pattern(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<std::filesystem::path> found;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (std::regex_match(item.path().filename().string(), pattern)) {
            found.push_back(item.path());
        }
    }
    return found;
}

class PrefsRecoveryTest : public testing::TestWithParam<Damage> {
protected:
    // Must stay above file, whose initialiser uses it.
    TempFolder folder;
    std::filesystem::path file = folder / "prefs.db";
};

} // namespace

TEST_P(PrefsRecoveryTest, DamagedFileIsMovedAsideAndReplacedByAFreshStore) {
    GetParam().Apply(file);
    // Read before the open, which moves the file away.
    const std::string damaged = TempFolder::ReadFile(file);
    engine::Log::ClearRecent();

    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_TRUE(store.Entries().empty());

    const std::vector<std::filesystem::path> backups = Backups(folder.Path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(TempFolder::ReadFile(backups[0]) == damaged) << "the backup differs from the damaged file";
    const std::string log = engine::Log::Recent();
    EXPECT_NE(log.find("[E] prefs: " + file.string() + " cannot be opened as a settings store"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("moved it to " + backups[0].string()), std::string::npos) << log;

    // The fresh store has to last: the value survives a reopen, and the count of one backup shows
    // that the new file was not itself taken for damaged.
    ASSERT_TRUE(store.SetInt("Level", 2));
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("Level"), 2);
    EXPECT_EQ(Backups(folder.Path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, PrefsRecoveryTest, testing::ValuesIn(Damages()),
                         [](const testing::TestParamInfo<Damage>& info) { return info.param.Name; });

// SQLite looks for a log or journal by the database's name, so old ones left behind could be
// applied to the new file.
TEST(PrefsRecoverySidecarTest, StaleJournalFilesDoNotStayBesideTheFreshStore) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    TempFolder::WriteFile(file, std::string(8192, 'x'));
    TempFolder::WriteFile(folder / "prefs.db-wal", "stale log");
    TempFolder::WriteFile(folder / "prefs.db-journal", "stale journal");

    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    ASSERT_EQ(Backups(folder.Path()).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db-journal"));
    // The content is compared, not the existence, because the fresh store may have a log of its
    // own under this name.
    EXPECT_NE(TempFolder::ReadFile(folder / "prefs.db-wal"), "stale log");
    ASSERT_TRUE(store.SetInt("Level", 5));
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("Level"), 5);
}

// The folder has to be moved whole, with the file inside it still readable at the new place.
TEST(PrefsRecoverySidecarTest, AFolderInTheWayIsMovedAside) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    std::filesystem::create_directory(file);
    TempFolder::WriteFile(file / "keep.txt", "kept");

    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    const std::vector<std::filesystem::path> backups = Backups(folder.Path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(TempFolder::ReadFile(backups[0] / "keep.txt"), "kept");
    EXPECT_TRUE(store.SetInt("Level", 5));
}

// The two openings usually fall within the same second, so the time in the backup name cannot keep
// them apart and the second must not replace the first.
TEST(PrefsRecoverySidecarTest, TwoDamagesKeepBothBackups) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    PrefsStore store;
    for (const std::string garbage : {"first damaged file, long enough to be a header",
                                      "second damaged file, long enough to be a header"}) {
        // Releases the fresh store of the previous round before its file is overwritten.
        store.Close();
        TempFolder::WriteFile(file, garbage + std::string(600, '!'));
        ASSERT_TRUE(store.Open(file));
    }
    std::vector<std::filesystem::path> backups = Backups(folder.Path());
    ASSERT_EQ(backups.size(), 2u);
    // The first five characters tell the files apart, and sorting removes the dependence on
    // directory order.
    std::vector<std::string> contents = {TempFolder::ReadFile(backups[0]).substr(0, 5),
                                         TempFolder::ReadFile(backups[1]).substr(0, 5)};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "secon"}));
}

// Not being allowed to read a file says nothing about its content: it stays where it is.
TEST(PrefsRecoverySidecarTest, AnUnreadableFileIsKeptInPlace) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        ASSERT_TRUE(store.SetInt("Level", 3));
    }
    // The folder is open to everyone, so moving the file would succeed; if it stays, the store
    // chose to leave it.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // Root could read the file despite its mode, so the open runs without privileges and returns
    // its verdict as text.
    const std::string problem = RunUnprivileged([&file]() -> std::string {
        PrefsStore store;
        if (store.Open(file)) {
            return "opened an unreadable file";
        }
        return store.CurrentState() == PrefsStore::State::Unavailable ? "" : "unexpected state";
    });
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(Backups(folder.Path()).empty());
    // Reading is allowed again so that the old value can prove the content was left untouched.
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("Level"), 3);
}

// SQLite takes a file of zero bytes for an empty database, so there is no content to preserve and
// no backup is made.
TEST(PrefsRecoverySidecarTest, AnEmptyFileBecomesAStoreInPlace) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    TempFolder::WriteFile(file, "");
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_TRUE(Backups(folder.Path()).empty());
    EXPECT_TRUE(store.SetInt("Level", 1));
}
