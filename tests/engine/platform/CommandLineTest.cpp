/*
 * Checks how a list of command words becomes an AppOptions or an error text. Good input goes
 * through Parsed, which reports a refusal as a test failure, while bad input is handed straight to
 * CommandLine::Parse so that the message itself can be compared. The remaining checks cover
 * limits, escaping of control characters in messages, and the two path helpers,
 * BurstScreenshotPath and DataDirectory. The tests share no objects, but one of them changes the
 * process environment and must clear it again.
 */
#include <gtest/gtest.h>

#include "engine/platform/CommandLine.h"

using engine::AppOptions;
using engine::CommandLine;

namespace {

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
// After a failure the test therefore goes on, and value_or gives it default options instead of
// letting value() throw on an empty result.
AppOptions Parsed(const std::vector<std::string>& args) {
    engine::CommandLineResult result = CommandLine::Parse(args);
    EXPECT_TRUE(result.options.has_value()) << result.error;
    return result.options.value_or(AppOptions{});
}

} // namespace

TEST(CommandLineTest, ReadsEveryOption) {
    AppOptions o = Parsed({"--headless",
                           "--data-dir",
                           "/tmp/d",
                           "--frames",
                           "400",
                           "--seed",
                           "7",
                           "--now",
                           "2026-12-01 10:00:00",
                           "--input",
                           "in.txt",
                           "--screenshot",
                           "out.png",
                           "--window",
                           "1080x2400",
                           "--strict",
                           "--autoplay",
                           "--levels",
                           "3",
                           "--debug-physics",
                           "--show-fps"});
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.strict);
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.debugPhysics);
    EXPECT_TRUE(o.showFps);
    EXPECT_EQ(o.dataDir->string(), "/tmp/d");
    EXPECT_EQ(*o.frames, 400);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.now->Format(), "2026-12-01 10:00:00");
    EXPECT_EQ(o.inputFile->string(), "in.txt");
    EXPECT_EQ(o.screenshot->string(), "out.png");
    EXPECT_EQ(o.windowWidth, 1080);
    EXPECT_EQ(o.windowHeight, 2400);
    EXPECT_EQ(*o.levels, 3);
    // None of the words above is a subcommand, so the command stays at Play.
    EXPECT_EQ(o.command, AppOptions::Command::Play);
}

TEST(CommandLineTest, SecondsAndDefaults) {
    AppOptions o = Parsed({"--seconds", "2.5"});
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frames.has_value());
    // Without --window the size is 540 by 960, not zero or unset, so callers can read it without a
    // check.
    EXPECT_EQ(o.windowWidth, 540);
    EXPECT_EQ(o.windowHeight, 960);
}

TEST(CommandLineTest, SubcommandsTakeTheRestOfTheWords) {
    // Options before the subcommand are still read as options. From "prefs" on, the words are
    // passed along untouched, so "--int" lands in commandArgs and is not refused as an unknown
    // argument. The subcommand's own name is left out of commandArgs.
    AppOptions prefs = Parsed({"--data-dir", "d", "prefs", "set", "--int", "Level", "6"});
    EXPECT_EQ(prefs.command, AppOptions::Command::Prefs);
    EXPECT_EQ(prefs.commandArgs, (std::vector<std::string>{"set", "--int", "Level", "6"}));
    EXPECT_EQ(Parsed({"assets", "list"}).command, AppOptions::Command::Assets);
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithAMessage) {
    // Some of these are well formed and fail for their meaning: February has no 30th, 10x10 is
    // refused as a window size, --levels needs --autoplay and at least 1, --frames and --seconds
    // exclude each other, and --screenshot-every needs --screenshot and an interval above 0.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--seconds", "1s"},
        {"--now", "2026-02-30 00:00:00"},
        {"--now", "yesterday"},
        {"--window", "540"},
        {"--window", "10x10"},
        {"--levels", "0", "--autoplay"},
        {"--levels", "2"},
        {"--frames", "10", "--seconds", "1"},
        {"--seed", "x"},
        {"--screenshot-every", "4"},
        {"--screenshot", "a.png", "--screenshot-every", "0"},
    };
    for (const auto& args : cases) {
        engine::CommandLineResult result = CommandLine::Parse(args);
        EXPECT_FALSE(result.options.has_value()) << args.front();
        EXPECT_FALSE(result.error.empty()) << args.front();
    }
}

TEST(CommandLineTest, ABurstOfScreenshotsIsNamedByFrame) {
    AppOptions o = Parsed({"--screenshot", "shots/hit.png", "--screenshot-every", "3"});
    EXPECT_EQ(*o.screenshotEvery, 3);
    // The frame number is padded to six digits and goes between stem and extension, so 120 turns
    // hit.png into hit-000120.png. A name without an extension just gets the number at its end.
    EXPECT_EQ(CommandLine::BurstScreenshotPath(*o.screenshot, 120).string(), "shots/hit-000120.png");
    EXPECT_EQ(CommandLine::BurstScreenshotPath("hit", 7).string(), "hit-000007");
    EXPECT_FALSE(Parsed({"--screenshot", "a.png"}).screenshotEvery.has_value());
}

TEST(CommandLineTest, HelpAndDataDirectory) {
    EXPECT_TRUE(CommandLine::Parse({"--help"}).helpRequested);
    AppOptions given = Parsed({"--data-dir", "/x/y"});
    EXPECT_EQ(CommandLine::DataDirectory(given).string(), "/x/y");
    // The environment belongs to the whole process, so the variable is removed below. EXPECT does
    // not leave the test on failure, so that line is still reached. The folder from --data-dir is
    // used as given, whereas XDG_DATA_HOME gets the game's own subfolder.
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(CommandLine::DataDirectory(AppOptions{}).string(), "/xdg/spearfight");
    unsetenv("XDG_DATA_HOME");
}

TEST(CommandLineTest, RunLengthsStopAtOneDay) {
    // One day is 86400 seconds, and at 60 frames a second that makes 5184000 frames. The limit
    // itself is accepted; the first value past it is refused below.
    EXPECT_EQ(*Parsed({"--frames", "5184000"}).frames, 5184000);
    EXPECT_DOUBLE_EQ(*Parsed({"--seconds", "86400"}).seconds, 86400.0);
    // Besides values just over the limit, this tries the largest signed 64-bit integer and a huge
    // but finite double, which must get the same range message. A message here may be only a
    // fragment, since it is searched for within the error.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--frames", "5184001"},
         "bad value for --frames: \"5184001\" (expected a whole number of frames from 0 to 5184000 (one day "
         "at 60 "
         "frames a second))"},
        {{"--frames", "9223372036854775807"}, "from 0 to 5184000"},
        {{"--seconds", "86400.5"},
         "bad value for --seconds: \"86400.5\" (expected a number of seconds of game time from 0 to 86400 "
         "(one "
         "day))"},
        {{"--seconds", "1e300"}, "from 0 to 86400"},
    };
    for (const auto& c : cases) {
        engine::CommandLineResult result = CommandLine::Parse(c.args);
        EXPECT_FALSE(result.options.has_value()) << c.args[1];
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
}

TEST(CommandLineTest, ABadTimeShowsTheFormatExpected) {
    engine::CommandLineResult result = CommandLine::Parse({"--now", "2026-12-01T10:00"});
    // The value fails twice over: it has a T where a space belongs, and no seconds.
    EXPECT_EQ(result.error, "bad value for --now: \"2026-12-01T10:00\" (expected a local time as "
                            "\"yyyy-MM-dd HH:mm:ss\", e.g. \"2026-03-01 08:30:00\")");
}

TEST(CommandLineTest, MessagesEchoNoControlCharacters) {
    // Bell and escape must come out as the visible text \x07 and \x1b, while the printable "[2J"
    // after them stays as it is.
    const std::string bell = "1\a\x1b[2J";
    EXPECT_TRUE(CommandLine::Parse({"--frames", bell})
                    .error.starts_with("bad value for --frames: \"1\\x07\\x1b[2J\" (expected"));
    EXPECT_EQ(CommandLine::Parse({"--x\x1b\x9b"}).error, "unknown argument \"--x\\x1b\\x9b\"");
    // Only the control character is escaped; the valid multi-byte character before it is echoed
    // whole.
    EXPECT_EQ(CommandLine::Parse({"--血\x7f"}).error, "unknown argument \"--血\\x7f\"");
    // The bytes C2 9B are the UTF-8 form of the control character U+009B, shown by its code point
    // as \x9b. The literal is split because a hex escape would otherwise take the following "1" as
    // another digit.
    EXPECT_EQ(CommandLine::Parse({"--\xc2\x9b"
                                  "1m"})
                  .error,
              "unknown argument \"--\\x9b1m\"");
}
