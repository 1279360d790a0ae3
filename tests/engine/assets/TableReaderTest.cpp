/*
 * Checks the reader of comma-separated tables, from text in memory and from files under the
 * temporary root that the TempAssetRoot fixture sets up. A row parser such as ReadWeapon turns
 * each TableRow into a record. In an ordinary Read a bad row is logged and left out while the rest
 * of the table is kept; in ReadRequired the same fault ends in a FatalError. Most tests therefore
 * look at both the records and the recent log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempAssetRoot.h"
#include "engine/assets/TableReader.h"
#include "engine/core/ErrorReporter.h"

using engine::TableReader;
using engine::TableRow;

enum class Grip { OneHand, TwoHands };

// Gives TableRow::Name the texts it accepts for Grip. The order here is also the order in which
// the error message lists them. The specialisation has to stand before the first use of
// Name<Grip>.
template <> struct engine::EnumNames<Grip> {
    static constexpr std::pair<std::string_view, Grip> Values[] = {{"OneHand", Grip::OneHand},
                                                                   {"TwoHands", Grip::TwoHands}};
};

namespace {

struct Weapon {
    int id = 0;
    std::string name;
    float speed = 0.0f;
    std::vector<int> chances;
    // The row's line in the file, counted from 1, with comments and blank lines included.
    int line = 0;
};

// Field indices start at 0 here, while the log messages count fields from 1, so a fault in Int(0)
// is reported as field 1. The braces make the fields evaluate from left to right.
Weapon ReadWeapon(const TableRow& row) {
    return Weapon{row.Int(0), row.String(1), row.Float(2), row.IntList(3),
                  static_cast<int>(row.LineNumber())};
}

std::vector<Weapon> ReadWeapons(std::string_view text) {
    // The 4 is the smallest number of fields a row may have; a shorter row is refused with "at
    // least 4 needed".
    return TableReader::Read("Config/test", text, 4, ReadWeapon);
}

} // namespace

using TableReaderTest = TempAssetRoot;

TEST_F(TableReaderTest, ReadsRecordsSkippingCommentsBlankLinesAndCarriageReturns) {
    const std::string text = "-- id,name,speed,chances\r\n"
                             "1, Spear ,1.5,10|20|30\r\n"
                             "\r\n"
                             "   \n"
                             "  -- an indented note\n"
                             "2,Axe,-0.25, 5 | 6 \r\n"
                             "3,Bo\rw,2,7\r\n";
    const std::vector<Weapon> weapons = ReadWeapons(text);
    ASSERT_EQ(weapons.size(), 3u);
    EXPECT_EQ(weapons[0].id, 1);
    EXPECT_EQ(weapons[0].name, "Spear");
    EXPECT_EQ(weapons[0].speed, 1.5f);
    EXPECT_EQ(weapons[0].chances, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(weapons[0].line, 2);
    EXPECT_EQ(weapons[1].speed, -0.25f);
    EXPECT_EQ(weapons[1].chances, (std::vector<int>{5, 6}));
    EXPECT_EQ(weapons[1].line, 6);
    EXPECT_EQ(weapons[2].name, "Bow");
    EXPECT_EQ(weapons[2].chances, (std::vector<int>{7}));
    // Skipped lines are not faults, so nothing may have been logged.
    EXPECT_EQ(engine::Log::Recent(), "");
}

TEST_F(TableReaderTest, FinalLineWithOrWithoutLineBreak) {
    EXPECT_EQ(ReadWeapons("1,a,1,1\n2,b,2,2").size(), 2u);
    EXPECT_EQ(ReadWeapons("1,a,1,1\n2,b,2,2\n").size(), 2u);
    EXPECT_EQ(ReadWeapons("1,a,1,1\n2,b,2,2\n\n\n").size(), 2u);
    EXPECT_TRUE(ReadWeapons("").empty());
    EXPECT_EQ(engine::Log::Recent(), "");
}

TEST_F(TableReaderTest, EmptySubListGivesEmptyList) {
    // The trailing comma still makes a fourth field, so the row has enough fields. An empty or
    // blank list field means no entries, unlike the gap in "1||3", which is a faulty entry.
    const std::vector<Weapon> weapons = ReadWeapons("1,a,1,\n2,b,2, \n");
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_TRUE(weapons[0].chances.empty());
    EXPECT_TRUE(weapons[1].chances.empty());
}

TEST_F(TableReaderTest, FloatSubList) {
    const auto lists = TableReader::Read("Config/floats", "0.5|1e2|-3\n", 1,
                                         [](const TableRow& row) { return row.FloatList(0); });
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0], (std::vector<float>{0.5f, 100.0f, -3.0f}));
}

TEST_F(TableReaderTest, BadRowsAreSkippedWithTheirFileLineLogged) {
    struct Case {
        const char* badLine;
        const char* logged;
    };
    const Case cases[] = {
        {"9,short,1", "table Config/test line 3: 3 fields, at least 4 needed"},
        {"x9,name,1,1", "table Config/test line 3: field 1 \"x9\" is not an integer"},
        {"9,name,fast,1", "table Config/test line 3: field 3 \"fast\" is not a number"},
        {"9,name,inf,1", "table Config/test line 3: field 3 \"inf\" is not a number"},
        {"9,name,1,1|x|3", "table Config/test line 3: field 4 \"1|x|3\": entry \"x\" is not an integer"},
        {"9,name,1,1||3", "table Config/test line 3: field 4 \"1||3\": entry \"\" is not an integer"},
        {"2147483648,name,1,1", "table Config/test line 3: field 1 \"2147483648\" is not an integer"},
    };
    for (const Case& c : cases) {
        // Without this, a message left by an earlier case could satisfy the check of a later one.
        engine::Log::ClearRecent();
        const std::string text = std::string("-- header\r\n1,a,1,1\r\n") + c.badLine + "\r\n3,c,3,3\r\n";
        const std::vector<Weapon> weapons = ReadWeapons(text);
        ASSERT_EQ(weapons.size(), 2u) << c.badLine;
        EXPECT_EQ(weapons[0].id, 1);
        EXPECT_EQ(weapons[1].id, 3);
        // The row after the bad one keeps its own file line, 4, even though it is only the second
        // record.
        EXPECT_EQ(weapons[1].line, 4);
        EXPECT_TRUE(Logged(std::string("[W] ") + c.logged)) << engine::Log::Recent();
    }
}

TEST_F(TableReaderTest, ReadingAMissingFieldSkipsTheRow) {
    // The minimum is 2, so "1,2" passes the count check and fails only when the parser asks for
    // index 2. The second row gives 1 + 2 + 3 = 6.
    const auto values = TableReader::Read("Config/extra", "1,2\n1,2,3\n", 2, [](const TableRow& row) {
        return row.Int(0) + row.Int(1) + row.Int(2);
    });
    EXPECT_EQ(values, (std::vector<int>{6}));
    EXPECT_TRUE(Logged("table Config/extra line 1: field 3 missing (2 fields)"));
}

TEST_F(TableReaderTest, OnlyTheFirstErrorOfARowIsReported) {
    TableReader::Read("Config/two", "a,b\n", 2, [](const TableRow& row) { return row.Int(0) + row.Int(1); });
    EXPECT_TRUE(Logged("field 1 \"a\""));
    EXPECT_FALSE(Logged("field 2 \"b\""));
}

TEST_F(TableReaderTest, NamedFieldsTakeOnlyTheirNames) {
    const auto grips = TableReader::Read("Config/grips", "TwoHands\nOneHand\ntwohands\n", 1,
                                         [](const TableRow& row) { return row.Name<Grip>(0); });
    // Names are matched with their case, so "twohands" is refused and leaves no entry.
    EXPECT_EQ(grips, (std::vector<Grip>{Grip::TwoHands, Grip::OneHand}));
    EXPECT_TRUE(Logged("table Config/grips line 3: field 1 \"twohands\" is not one of OneHand, TwoHands"));
}

TEST_F(TableReaderTest, FlagsAreOneOrZero) {
    const auto flags = TableReader::Read("Config/flags", "1\n0\n2\nyes\n", 1,
                                         [](const TableRow& row) { return row.Flag(0); });
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Logged("table Config/flags line 3: field 1 \"2\" is not 1 or 0"));
    EXPECT_TRUE(Logged("table Config/flags line 4: field 1 \"yes\" is not 1 or 0"));
}

TEST_F(TableReaderTest, RowParserMayRejectOrThrowWithoutStoppingTheTable) {
    const auto ids = TableReader::Read("Config/ids", "1\n-4\n7\nboom\n9\n", 1, [](const TableRow& row) {
        if (row.String(0) == "boom") {
            throw std::runtime_error("exploded");
        }
        const int id = row.Int(0);
        if (id < 0) {
            // Rejects the row with a reason of the parser's own; -4 does not reach the result
            // although the lambda goes on to return an id.
            row.Fail("negative id");
        }
        return id;
    });
    EXPECT_EQ(ids, (std::vector<int>{1, 7, 9}));
    EXPECT_TRUE(Logged("table Config/ids line 2: negative id"));
    EXPECT_TRUE(Logged("table Config/ids line 4: exploded"));
}

TEST_F(TableReaderTest, ForEachRowSeesFieldCountsAndLines) {
    std::vector<std::size_t> counts;
    std::vector<std::size_t> lines;
    TableReader::ForEachRow("Config/raw", "a\n\nb,c,\n--x\n d , e ", 1, [&](const TableRow& row) {
        counts.push_back(row.FieldCount());
        lines.push_back(row.LineNumber());
    });
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 3, 2}));
    EXPECT_EQ(lines, (std::vector<std::size_t>{1, 3, 5}));
}

TEST_F(TableReaderTest, ReadsATableByResourceName) {
    WriteFile(Root() / "Config" / "weapon.txt", "--id,name,speed,chances\r\n4,Spear,2.5,1|2\r\n");
    // The resource name is relative to the root and has no extension; it leads to
    // Config/weapon.txt.
    const auto weapons = TableReader::Read("Config/weapon", 4, ReadWeapon);
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons[0].id, 4);
    EXPECT_EQ(weapons[0].line, 2);
}

TEST_F(TableReaderTest, MissingOrEscapingTableGivesNoRows) {
    EXPECT_TRUE(TableReader::Read("Config/absent", 1, ReadWeapon).empty());
    EXPECT_TRUE(Logged("text resource Config/absent missing"));
    // The file really exists beside the root, so the empty result comes from refusing the path and
    // not from a missing file.
    WriteFile(Folder() / "outside.txt", "1,a,1,1\n");
    EXPECT_TRUE(TableReader::Read("../outside", 1, ReadWeapon).empty());
    EXPECT_TRUE(Logged("text resource ../outside rejected"));
}

namespace {

// The message of the FatalError a required read of that table ends with, or "" when it ends without one.
std::string RequiredFault(std::string_view name, std::string_view emptyNote = {}) {
    try {
        // The rows are dropped, since callers want only the fault. The note does not come back in
        // the message; the tests look for it in the log.
        TableReader::ReadRequired(name, 4, ReadWeapon, emptyNote);
    } catch (const engine::FatalError& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST_F(TableReaderTest, ARequiredTableReadsLikeAnyOther) {
    WriteFile(Root() / "Config" / "weapon.txt", "-- id,name,speed,chances\n4,Spear,2.5,1|2\n5,Axe,1,3\n");
    const auto weapons = TableReader::ReadRequired("Config/weapon", 4, ReadWeapon);
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_EQ(weapons[1].name, "Axe");
    EXPECT_EQ(weapons[1].line, 3);
}

TEST_F(TableReaderTest, ARequiredTableStopsTheLoadNamingItsFileAndLine) {
    const std::string file = (Root() / "Config" / "weapon.txt").string();
    // The fault is the end of the expected message. Rows that Read would skip are fatal here, even
    // when good rows stand before or after them.
    const struct {
        const char* text; // nullptr: no file
        std::string fault;
    } cases[] = {
        {nullptr, "is missing"},
        {"-- only a header\r\n\r\n", "has no rows"},
        {"1,a,1,1\n2,b,1\n", "line 2: 3 fields, at least 4 needed"},
        {"1,a,1,1\n-- note\n3,c,slow,1\n", "line 3: field 3 \"slow\" is not a number"},
        {"boom,a,1,1\n", "line 1: field 1 \"boom\" is not an integer"},
    };
    for (const auto& c : cases) {
        // Clears away the previous case's table. Removing a file that is not there, as in the
        // first case, returns false and does not throw.
        std::filesystem::remove(file);
        if (c.text != nullptr) {
            WriteFile(file, c.text);
        }
        // Compares the whole message, so the resource name, the full path and the fault must all
        // be present and in this order.
        EXPECT_EQ(RequiredFault("Config/weapon"), "table Config/weapon (" + file + ") " + c.fault);
    }
}

TEST_F(TableReaderTest, TheGamesOwnWordsForAnEmptyTableAreLogged) {
    EXPECT_NE(RequiredFault("Config/absent", "武器数据为空"), "");
    EXPECT_TRUE(Logged("[E] 武器数据为空"));
    WriteFile(Root() / "Config" / "bad.txt", "x,a,1,1\n");
    // The absent table above has already logged the note, so the log must be emptied before
    // checking that a damaged table does not log it.
    engine::Log::ClearRecent();
    EXPECT_NE(RequiredFault("Config/bad", "武器数据为空"), "");
    EXPECT_FALSE(Logged("武器数据为空")) << "a damaged table is not an empty one";
}

TEST_F(TableReaderTest, AFatalErrorOfARowParserPassesThrough) {
    WriteFile(Root() / "Config" / "fatal.txt", "1,a,1,1\n");
    EXPECT_THROW(TableReader::Read("Config/fatal", 1,
                                   [](const TableRow&) -> int { throw engine::FatalError("cannot go on"); }),
                 engine::FatalError);
}
