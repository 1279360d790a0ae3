/*
 * Checks that PrefsRepair brings stored rows to the type and range a schema gives them, keeps what
 * it cannot convert, and leaves everything else alone. Each case goes into a new store file
 * through raw SQL, is repaired through one PrefsStore and is then read through a second one, so
 * the result must come from the file. The log is cleared between the insert and the repair, and
 * the expected text is looked for in what was logged since. The last test calls the conversion
 * directly, without a store.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefSchema.h"
#include "engine/prefs/PrefsRepair.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/RunSql.h"
#include "engine/prefs/TempFolder.h"
#include "support/Contains.h"

using engine::PrefsStore;
using engine::PrefType;

namespace {

const engine::PrefSchema& Schema() {
    // The default and the lower bound are the same number for each int key (1 for Level, 0 for the
    // others). The value alone therefore cannot tell a default from a clamp; the cases tell them
    // apart by the backup and the log.
    static const engine::PrefSchema schema = engine::PrefSchema()
                                                 .Int("Level", 1, 1, std::numeric_limits<int>::max())
                                                 .Int("Gold", 0, 0, std::numeric_limits<int>::max())
                                                 .Int("HelmetId", 0, 0, std::numeric_limits<int>::max())
                                                 .Float("Volume", 1.0f)
                                                 .String("Name", "nobody");
    return schema;
}

// A row as a hand edit leaves it: any type name the store knows, any value SQL can hold.
struct Case {
    const char* Name;
    const char* Row; // "(key, type, value)" in SQL
    const char* Key;
    // The type after the repair, which can differ from the stored one: a 'float' row for Level
    // ends up as Int.
    PrefType WantType;
    // Compared with the entry's text form, so the float 2 is written "2".
    const char* WantValue;
    const char* WantBackup; // nullptr: no backup is made
    const char* WantLog;
};

const std::vector<Case>& Cases() {
    // Three outcomes are covered: an exact conversion without a backup, a failed one that stores
    // the default and a backup, and a readable number clamped to its range without a backup.
    // 4294967296 is 2^32, which cut to 32 bits would be 0, the same as Gold's default, so only the
    // backup and the log prove that it was refused.
    static const std::vector<Case> cases = {
        {"IntegralFloatForAnInt", "('Level', 'float', 37.0)", "Level", PrefType::Int, "37", nullptr,
         "Level held 37 (stored as float); read as the int 37"},
        {"NumericTextForAnInt", "('Gold', 'string', '5000')", "Gold", PrefType::Int, "5000", nullptr,
         "Gold held 5000 (stored as string); read as the int 5000"},
        {"IntBeyond32Bits", "('Gold', 'int', 4294967296)", "Gold", PrefType::Int, "0", "4294967296",
         "Gold held 4294967296 (stored as int), which is not a valid int; kept it in GoldBackup and used the "
         "default 0"},
        {"NullForAnInt", "('Level', 'int', NULL)", "Level", PrefType::Int, "1", "NULL",
         "kept it in LevelBackup and used the default 1"},
        {"BlobForAnInt", "('Level', 'int', x'0102ff')", "Level", PrefType::Int, "1", "x'0102ff'",
         "Level held x'0102ff' (stored as int)"},
        {"FractionForAnInt", "('Level', 'float', 37.5)", "Level", PrefType::Int, "1", "37.5",
         "kept it in LevelBackup"},
        {"WordForAnInt", "('Gold', 'string', 'lots')", "Gold", PrefType::Int, "0", "lots",
         "kept it in GoldBackup"},
        {"LevelBelowOne", "('Level', 'int', -7)", "Level", PrefType::Int, "1", nullptr,
         "Level was -7, outside 1 ... 2147483647; set to 1"},
        {"NegativeHelmet", "('HelmetId', 'int', -3)", "HelmetId", PrefType::Int, "0", nullptr,
         "HelmetId was -3, outside 0 ... 2147483647; set to 0"},
        {"ConvertedButOutOfRange", "('Level', 'string', '-7')", "Level", PrefType::Int, "1", nullptr,
         "Level was -7"},
        {"TextForAFloat", "('Volume', 'string', '0.3')", "Volume", PrefType::Float, "0.3", nullptr,
         "read as the float 0.3"},
        {"IntForAFloat", "('Volume', 'int', 2)", "Volume", PrefType::Float, "2", nullptr,
         "read as the float 2"},
        {"IntForAString", "('Name', 'int', 42)", "Name", PrefType::String, "42", nullptr,
         "read as the string \"42\""},
        {"NullForAString", "('Name', 'string', NULL)", "Name", PrefType::String, "nobody", "NULL",
         "used the default \"nobody\""},
    };
    return cases;
}

void InsertRow(const std::filesystem::path& file, const std::string& row) {
    {
        // Opening a store creates the prefs table that the INSERT needs; the scope closes it
        // before the second connection writes.
        PrefsStore create;
        ASSERT_TRUE(create.Open(file));
    }
    // The row is pasted in as SQL, so NULL, blobs and oversized integers get in, which the typed
    // setters cannot write. Several rows separated by commas work too.
    RunSql(file, ("INSERT INTO prefs (key, type, value) VALUES " + row).c_str());
}

class PrefsRepairTest : public testing::TestWithParam<Case> {
protected:
    TempFolder folder;
    // Built from folder, so it has to be declared after it.
    std::filesystem::path file = folder / "prefs.db";
};

} // namespace

TEST_P(PrefsRepairTest, AKnownKeyIsBroughtToItsTypeAndRangeWithoutLosingWhatItHeld) {
    const Case& c = GetParam();
    InsertRow(file, c.Row);
    engine::Log::ClearRecent();
    {
        // This store has to be gone before the file is opened again below.
        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        engine::PrefsRepair::Apply(store, Schema());
    }
    EXPECT_TRUE(Contains(engine::Log::Recent(), c.WantLog)) << engine::Log::Recent();

    // Reopened: the repair is in the file, not only in memory.
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    std::optional<engine::PrefEntry> entry = store.FindEntry(c.Key);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->Type, c.WantType);
    EXPECT_EQ(entry->Value, c.WantValue);
    const std::string backupKey = std::string(c.Key) + "Backup";
    if (c.WantBackup == nullptr) {
        EXPECT_FALSE(store.HasKey(backupKey));
    } else {
        EXPECT_EQ(store.GetString(backupKey, "<none>"), c.WantBackup);
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, PrefsRepairTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.Name; });

TEST(PrefsRepairKeysTest, UnknownKeysAndGoodValuesAreLeftAlone) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    // Mystery and Other have no rule in the schema, and Level is already an int within its range.
    // Other looks like a number but must stay a string.
    InsertRow(file, "('Mystery', 'int', 4294967296), ('Level', 'int', 12), ('Other', 'string', '5')");
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    engine::Log::ClearRecent();
    engine::PrefsRepair::Apply(store, Schema());
    EXPECT_EQ(engine::Log::Recent(), "");
    EXPECT_EQ(store.GetInt("Level"), 12);
    EXPECT_EQ(store.GetString("Other"), "5");
    EXPECT_FALSE(store.HasKey("Mystery"));
    // The value is too large for an int, so HasKey denies the key, yet the row is still kept as
    // unreadable.
    EXPECT_EQ(store.FindUnreadable("Mystery")->Value, "4294967296");
    EXPECT_FALSE(store.HasKey("MysteryBackup"));
}

TEST(PrefsRepairKeysTest, ConversionsAreExactOrNothing) {
    const engine::PrefRule& level = *Schema().Find("Level");
    const engine::PrefRule& volume = *Schema().Find("Volume");
    EXPECT_EQ(engine::PrefsRepair::Convert(level, "2147483647"),
              std::optional<PrefsStore::TypedValue>(2147483647));
    // 2^31, one more than an int can hold.
    EXPECT_FALSE(engine::PrefsRepair::Convert(level, "2147483648").has_value());
    EXPECT_FALSE(engine::PrefsRepair::Convert(level, "1e300").has_value());
    EXPECT_FALSE(engine::PrefsRepair::Convert(level, "nan").has_value());
    // The notation does not matter, only the number: 1e3 is exactly 1000.
    EXPECT_EQ(engine::PrefsRepair::Convert(level, "1e3"), std::optional<PrefsStore::TypedValue>(1000));
    EXPECT_FALSE(engine::PrefsRepair::Convert(volume, "1e39").has_value());
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. It would round to
    // 16777216, so it is refused, while 16777216 itself passes.
    EXPECT_FALSE(engine::PrefsRepair::Convert(volume, "16777217").has_value());
    EXPECT_EQ(engine::PrefsRepair::Convert(volume, "16777216"),
              std::optional<PrefsStore::TypedValue>(16777216.0f));
}
