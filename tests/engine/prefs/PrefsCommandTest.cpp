/*
 * Runs the prefs command (dump, get, set, reset) against a store and checks what a call leaves
 * behind: its exit code, the text on both streams and the stored entries. The fixture's store
 * lives in memory and is shared by the runs within one test, so a get or dump can read what an
 * earlier set wrote; the tests at file level use a real path instead. Code 0 means done, 1 a
 * missing key or a failed save, 2 refused arguments. With an empty schema the type comes from a
 * flag or from the text; with the schema of KnownKeys the key's own type and range decide, unless
 * --force is given.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/PrefsCommand.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/TempFolder.h"

using engine::PrefsStore;
using engine::PrefType;

namespace {

// Both streams are kept apart, so a test can require that a message went to Err while Out stayed
// empty.
struct CommandResult {
    int Code;
    std::string Out;
    std::string Err;
};

class PrefsCommandTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no key passes from one test to the next. A
    // failed assertion here also keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(store.Open(":memory:")); }

    // The streams are new in each call, so Out and Err hold this run's text alone, while the store
    // carries over to the next call. The empty schema knows no keys, so nothing is refused for its
    // declared type or range.
    CommandResult Run(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = engine::RunPrefsCommand(store, engine::PrefSchema(), args, out, err);
        return {code, out.str(), err.str()};
    }

    PrefsStore store;
};

// Shown is what get prints, which differs from Text where the value was stored as a number: "007"
// becomes the int 7 and prints as "7".
struct Inference {
    std::string Text;
    PrefType Type;
    std::string Shown;
};

} // namespace

// The order matters because "42" would also parse as a float. An int must fit 32 bits, so
// 2147483648, one past the maximum, falls through to float. Text that is not a number from its
// first character to its last, such as "5 " or " 5", stays a string unchanged.
TEST_F(PrefsCommandTest, SetWithoutAFlagTakesIntThenFloatThenString) {
    const std::vector<Inference> cases = {
        {"42", PrefType::Int, "42"},
        {"-7", PrefType::Int, "-7"},
        {"007", PrefType::Int, "7"},
        {"2147483647", PrefType::Int, "2147483647"},
        {"-2147483648", PrefType::Int, "-2147483648"},
        {"2147483648", PrefType::Float, "2147483648"}, // past 32 bits: still a number
        {"1.5", PrefType::Float, "1.5"},
        {"0.1", PrefType::Float, "0.1"},
        {"1e3", PrefType::Float, "1000"},
        {"-0.0", PrefType::Float, "-0"},
        {".5", PrefType::Float, "0.5"},
        {"abc", PrefType::String, "abc"},
        {"", PrefType::String, ""},
        {"1,5", PrefType::String, "1,5"}, // no locale decimal comma
        {"0x10", PrefType::String, "0x10"},
        {" 5", PrefType::String, " 5"},
        {"5 ", PrefType::String, "5 "},
        {"+5", PrefType::String, "+5"},
        {"1e99", PrefType::String, "1e99"}, // out of float range
        {"inf", PrefType::String, "inf"},
        {"nan", PrefType::String, "nan"},
        {"剑", PrefType::String, "剑"},
    };
    // All cases write the same key, so the run also covers a set that changes the type of an
    // existing entry, as from int to float after "-2147483648".
    for (const Inference& item : cases) {
        SCOPED_TRACE("value \"" + item.Text + "\"");
        CommandResult set = Run({"set", "Key", item.Text});
        ASSERT_EQ(set.Code, 0) << set.Err;
        EXPECT_EQ(set.Err, "");
        // The type is read from the store because get cannot show it: an int 42 and a string "42"
        // print alike.
        std::optional<engine::PrefEntry> entry = store.FindEntry("Key");
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->Type, item.Type);
        CommandResult get = Run({"get", "Key"});
        EXPECT_EQ(get.Code, 0);
        EXPECT_EQ(get.Out, item.Shown + "\n");
    }
}

// A flag replaces the inference, so "5" can be stored as any of the three types, and "inf", a
// string when inferred, is accepted as a float. The word after the type flag is taken as the key
// even if it starts with dashes, as "--Key" does.
TEST_F(PrefsCommandTest, ATypeFlagForcesTheType) {
    // Text stays empty in these rows, since the value is already among the arguments.
    const std::vector<std::pair<std::vector<std::string>, Inference>> cases = {
        {{"set", "--int", "Key", "5"}, {"", PrefType::Int, "5"}},
        {{"set", "--float", "Key", "5"}, {"", PrefType::Float, "5"}},
        {{"set", "--float", "Key", "inf"}, {"", PrefType::Float, "inf"}},
        {{"set", "--float", "Key", "-1e-3"}, {"", PrefType::Float, "-0.001"}},
        {{"set", "--string", "Key", "5"}, {"", PrefType::String, "5"}},
        {{"set", "--string", "--Key", "x"}, {"", PrefType::String, "x"}},
    };
    // A row needs exactly this shape: the flag at index 1, the key at 2 and the value at 3.
    for (const auto& [args, expected] : cases) {
        SCOPED_TRACE(args[1] + " " + args[3]);
        ASSERT_EQ(Run(args).Code, 0);
        const std::string& key = args[2];
        ASSERT_TRUE(store.FindEntry(key));
        EXPECT_EQ(store.FindEntry(key)->Type, expected.Type);
        EXPECT_EQ(Run({"get", key}).Out, expected.Shown + "\n");
    }
    // The cases run in order, and the last one to write "Key" stored the string "5". GetInt gives
    // its fallback for it, although the text reads as a number.
    EXPECT_EQ(store.GetInt("Key", -1), -1); // the last set made it a string
    EXPECT_EQ(store.GetString("Key"), "5");
}

// The cases cover a missing or unknown command, too few and too many words, values that do not fit
// the forced type, an unknown flag and two type flags at once. Level is set first so that a
// refused command that still wrote something would show.
TEST_F(PrefsCommandTest, BadArgumentsExitWithTwoAndTheUsageAndChangeNothing) {
    ASSERT_TRUE(store.SetInt("Level", 3));
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"dump", "extra"},
        {"get"},
        {"get", "a", "b"},
        {"set"},
        {"set", "Key"},
        {"set", "Key", "1", "2"},
        {"set", "--int", "Key"},
        {"set", "--int", "Level", "abc"},
        {"set", "--int", "Level", "1.5"},
        {"set", "--int", "Level", "99999999999"},
        {"set", "--int", "Level", ""},
        {"set", "--float", "Level", "abc"},
        {"set", "--float", "Level", "1e99"},
        {"set", "--bool", "Level", "1"},
        {"set", "--int", "--float", "Level", "1"},
        {"reset", "now"},
    };
    for (const auto& args : cases) {
        // Brackets keep empty words visible in the trace: the case with an empty value reads
        // [set][--int][Level][].
        std::string line;
        for (const std::string& word : args) {
            line += "[" + word + "]";
        }
        SCOPED_TRACE(line);
        CommandResult result = Run(args);
        EXPECT_EQ(result.Code, 2);
        EXPECT_EQ(result.Out, "");
        EXPECT_NE(result.Err.find("usage: spearfight [--data-dir DIR] prefs dump|get KEY|"),
                  std::string::npos)
            << result.Err;
        // The count catches a key that was added, such as "Key"; the value catches Level being
        // overwritten.
        EXPECT_EQ(store.Entries().size(), 1u);
        EXPECT_EQ(store.GetInt("Level"), 3);
    }
}

TEST_F(PrefsCommandTest, ABadValueIsNamedInTheMessage) {
    CommandResult result = Run({"set", "--int", "Level", "abc"});
    EXPECT_EQ(result.Code, 2);
    // rfind with position 0 matches only at the very start, so the reason has to come before the
    // usage text.
    EXPECT_EQ(result.Err.rfind("prefs: \"abc\" is not a valid int value\n", 0), 0u) << result.Err;
}

// A missing key gets its own code, so a script can tell it from a mistyped command, and nothing on
// Out can be mistaken for a value.
TEST_F(PrefsCommandTest, GetOfAMissingKeyExitsWithOne) {
    CommandResult result = Run({"get", "Level"});
    EXPECT_EQ(result.Code, 1);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "prefs: no setting named \"Level\"\n");
}

// Unlike dump, get leaves the tab unescaped. The float nearest to 0.3 is about 0.300000012, yet it
// has to print as the short "0.3".
TEST_F(PrefsCommandTest, GetPrintsTheRawValue) {
    ASSERT_TRUE(store.SetString("Name", "a\tb"));
    ASSERT_TRUE(store.SetFloat("Volume", 0.3f));
    EXPECT_EQ(Run({"get", "Name"}).Out, "a\tb\n");
    EXPECT_EQ(Run({"get", "Volume"}).Out, "0.3\n");
}

// The keys are set out of order, so insertion order cannot pass. By bytes, capitals come before
// small letters, "a" before "a1", and the key starting with byte C3 after all of ASCII.
TEST_F(PrefsCommandTest, DumpListsEveryKeyInByteOrder) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"set", "b", "2"},
                                                                  {"set", "\xC3\xA9t\xC3\xA9", "summer"},
                                                                  {"set", "B", "0.25"},
                                                                  {"set", "a", "word"},
                                                                  {"set", "a1", "-1"},
                                                                  {"set", "A", "1e10"}}) {
        ASSERT_EQ(Run(args).Code, 0);
    }
    CommandResult dump = Run({"dump"});
    EXPECT_EQ(dump.Code, 0);
    EXPECT_EQ(dump.Err, "");
    EXPECT_EQ(dump.Out, "A\tfloat\t1e+10\n"
                        "B\tfloat\t0.25\n"
                        "a\tstring\tword\n"
                        "a1\tint\t-1\n"
                        "b\tint\t2\n"
                        "\xC3\xA9t\xC3\xA9\tstring\tsummer\n");
}

// Tabs separate the fields and a newline ends an entry, so both are written as two-character
// escapes. The backslash is doubled as well; otherwise a backslash followed by n would look the
// same as an escaped newline.
TEST_F(PrefsCommandTest, DumpEscapesWhatWouldBreakItsLines) {
    ASSERT_TRUE(store.SetString("Key\twith tab", "line\nbreak\\and\r"));
    EXPECT_EQ(Run({"dump"}).Out, "Key\\twith tab\tstring\tline\\nbreak\\\\and\\r\n");
}

TEST_F(PrefsCommandTest, DumpOfAnEmptyStorePrintsNothing) {
    CommandResult dump = Run({"dump"});
    EXPECT_EQ(dump.Code, 0);
    EXPECT_EQ(dump.Out, "");
}

TEST_F(PrefsCommandTest, ResetDeletesEveryKey) {
    ASSERT_TRUE(store.SetInt("Level", 3));
    ASSERT_TRUE(store.SetString("Name", "Ann"));
    CommandResult reset = Run({"reset"});
    EXPECT_EQ(reset.Code, 0);
    EXPECT_EQ(reset.Out, "");
    EXPECT_TRUE(store.Entries().empty());
}

// A path below a regular file cannot be created by any user, so the open fails even for root. The
// command still runs on that store and reports the failed save with 1, not 2, because the
// arguments were fine.
TEST(PrefsCommandFileTest, ASetThatCannotBeSavedExitsWithOne) {
    TempFolder folder;
    TempFolder::WriteFile(folder / "file", "x");
    PrefsStore store;
    ASSERT_FALSE(store.Open(folder / "file" / "prefs.db"));
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(engine::RunPrefsCommand(store, engine::PrefSchema(), {"set", "Level", "3"}, out, err), 1);
    EXPECT_EQ(err.str(), "prefs: could not save \"Level\"\n");
    EXPECT_EQ(engine::RunPrefsCommand(store, engine::PrefSchema(), {"reset"}, out, err), 1);
}

// The first store goes out of scope before the second opens, so the dump can only come from the
// file. Both runs write to the same stream, so the final comparison also shows that set printed
// nothing.
TEST(PrefsCommandFileTest, SetThenGetAcrossRunsOfTheCommand) {
    TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(folder / "prefs.db"));
        ASSERT_EQ(engine::RunPrefsCommand(store, engine::PrefSchema(), {"set", "--float", "Volume", "0.5"},
                                          out, err),
                  0);
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(folder / "prefs.db"));
    ASSERT_EQ(engine::RunPrefsCommand(store, engine::PrefSchema(), {"dump"}, out, err), 0);
    EXPECT_EQ(out.str(), "Volume\tfloat\t0.5\n");
}

namespace {

// One key of each type; Level is also limited to 1 ... 2147483647. The static keeps the returned
// reference valid for the whole run.
const engine::PrefSchema& KnownKeys() {
    static const engine::PrefSchema schema =
        engine::PrefSchema().Int("Level", 1, 1, 2147483647).Float("Volume", 1.0f).String("FirstLogin");
    return schema;
}

class PrefsKnownKeyCommandTest : public PrefsCommandTest {
protected:
    // Works on the same store as Run, but checks against the known keys.
    CommandResult RunChecked(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = engine::RunPrefsCommand(store, KnownKeys(), args, out, err);
        return {code, out.str(), err.str()};
    }
};

// Message may be just a fragment, as it is searched for anywhere in the error text.
struct Refusal {
    std::vector<std::string> Args;
    std::string Message;
};

} // namespace

// The value is read as the key's own type, so "37.0" is refused for Level instead of being
// inferred as a float. A flag that contradicts the key is refused even where the text would fit,
// as with "3" forced to float. The range is the last hurdle: 0 is a valid int but below 1.
TEST_F(PrefsKnownKeyCommandTest, AWrongTypeOrRangeForAKnownKeyIsRefusedAndChangesNothing) {
    ASSERT_TRUE(store.SetInt("Level", 12));
    const std::vector<Refusal> cases = {
        {{"set", "Level", "37.0"}, "\"37.0\" is not a valid int value (--force stores it anyway)"},
        {{"set", "Level", "five"}, "\"five\" is not a valid int value"},
        {{"set", "--float", "Level", "3"}, "\"Level\" is a setting of type int; \"3\" was taken as float"},
        {{"set", "--string", "Volume", "0.5"}, "\"Volume\" is a setting of type float"},
        {{"set", "Level", "-7"}, "\"Level\" must lie within 1 ... 2147483647; -7 does not"},
        {{"set", "Level", "0"}, "must lie within 1"},
    };
    for (const Refusal& refusal : cases) {
        SCOPED_TRACE(refusal.Args.back());
        const CommandResult result = RunChecked(refusal.Args);
        EXPECT_EQ(result.Code, 2);
        EXPECT_NE(result.Err.find(refusal.Message), std::string::npos) << result.Err;
    }
    // Level keeps its old value, and the refused string did not create Volume.
    EXPECT_EQ(store.FindEntry("Level")->Value, "12");
    EXPECT_FALSE(store.HasKey("Volume"));
}

// The key's type wins over inference: "1" becomes a float for Volume and "2026" a string for
// FirstLogin. With --force, the flag or the inference decides again and the range is lifted, so
// Level can hold 37.0, a string or -7. --force may stand before or after the type flag.
TEST_F(PrefsKnownKeyCommandTest, KnownKeysTakeTheirOwnTypeAndForceStoresAnything) {
    EXPECT_EQ(RunChecked({"set", "Level", "37"}).Code, 0);
    EXPECT_EQ(store.FindEntry("Level")->Type, PrefType::Int);
    EXPECT_EQ(RunChecked({"set", "Volume", "1"}).Code, 0);
    EXPECT_EQ(store.FindEntry("Volume")->Type, PrefType::Float);
    EXPECT_EQ(RunChecked({"set", "FirstLogin", "2026"}).Code, 0);
    EXPECT_EQ(store.FindEntry("FirstLogin")->Type, PrefType::String);

    EXPECT_EQ(RunChecked({"set", "--force", "Level", "37.0"}).Code, 0);
    EXPECT_EQ(store.FindEntry("Level")->Type, PrefType::Float);
    EXPECT_EQ(RunChecked({"set", "--force", "--string", "Level", "5000"}).Code, 0);
    EXPECT_EQ(store.FindEntry("Level")->Type, PrefType::String);
    EXPECT_EQ(RunChecked({"set", "--int", "--force", "Level", "-7"}).Code, 0);
    EXPECT_EQ(store.GetInt("Level"), -7);
    // Keys the game does not know are inferred as before.
    EXPECT_EQ(RunChecked({"set", "Other", "37.0"}).Code, 0);
    EXPECT_EQ(store.FindEntry("Other")->Type, PrefType::Float);
}
