#include <gtest/gtest.h>

#include "engine/platform/CommandLine.h"

using engine::AppOptions;
using engine::CommandLine;

namespace {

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
    EXPECT_EQ(o.command, AppOptions::Command::Play);
}

TEST(CommandLineTest, SecondsAndDefaults) {
    AppOptions o = Parsed({"--seconds", "2.5"});
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frames.has_value());
    EXPECT_EQ(o.windowWidth, 540);
    EXPECT_EQ(o.windowHeight, 960);
}

TEST(CommandLineTest, SubcommandsTakeTheRestOfTheWords) {
    AppOptions prefs = Parsed({"--data-dir", "d", "prefs", "set", "--int", "Level", "6"});
    EXPECT_EQ(prefs.command, AppOptions::Command::Prefs);
    EXPECT_EQ(prefs.commandArgs, (std::vector<std::string>{"set", "--int", "Level", "6"}));
    EXPECT_EQ(Parsed({"assets", "list"}).command, AppOptions::Command::Assets);
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithAMessage) {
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
    EXPECT_EQ(CommandLine::BurstScreenshotPath(*o.screenshot, 120).string(), "shots/hit-000120.png");
    EXPECT_EQ(CommandLine::BurstScreenshotPath("hit", 7).string(), "hit-000007");
    EXPECT_FALSE(Parsed({"--screenshot", "a.png"}).screenshotEvery.has_value());
}

TEST(CommandLineTest, HelpAndDataDirectory) {
    EXPECT_TRUE(CommandLine::Parse({"--help"}).helpRequested);
    AppOptions given = Parsed({"--data-dir", "/x/y"});
    EXPECT_EQ(CommandLine::DataDirectory(given).string(), "/x/y");
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(CommandLine::DataDirectory(AppOptions{}).string(), "/xdg/spearfight");
    unsetenv("XDG_DATA_HOME");
}
