#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/Log.h"

namespace {

// A game.log of the test's own in a fresh folder, closed at the end.
class LogFileTest : public testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  ("spearfight-log-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        _previousConsole = engine::Log::ConsoleLevel();
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        ASSERT_TRUE(engine::Log::OpenFile(Path()));
    }
    void TearDown() override {
        engine::Log::CloseFile();
        engine::Log::SetConsoleLevel(_previousConsole);
        std::filesystem::remove_all(_folder);
    }
    std::filesystem::path Path() const { return _folder / "game.log"; }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path _folder;
    engine::LogLevel _previousConsole = engine::LogLevel::Info;
};

} // namespace

TEST(LogTest, RecentKeepsLinesWithLevel) {
    engine::Log::ClearRecent();
    engine::Log::Warning("table {} line {}", "Config/weapon", 3);
    EXPECT_NE(engine::Log::Recent().find("[W] table Config/weapon line 3"), std::string::npos);
}

TEST_F(LogFileTest, RepeatedLinesAreCountedNotRepeated) {
    engine::Log::Info("start");
    for (int i = 0; i < 58; ++i) {
        engine::Log::Debug("haptic impact light");
    }
    engine::Log::Info("end");
    engine::Log::Debug("haptic impact light");
    engine::Log::Debug("haptic impact light");
    engine::Log::CloseFile();
    EXPECT_EQ(Read(Path()), "[I] start\n"
                            "[D] haptic impact light\n"
                            "[D] (repeated 57 times)\n"
                            "[I] end\n"
                            "[D] haptic impact light\n"
                            "[D] (repeated 1 time)\n");
}

TEST_F(LogFileTest, ALongLineIsCutOnACharacterBoundary) {
    // Three-byte characters, so that the cut falls inside one unless it steps back.
    std::string message;
    while (message.size() < 3 * engine::Log::MaxLineBytes) {
        message += "血";
    }
    engine::Log::Info("{}", message);
    engine::Log::Info("after");
    engine::Log::CloseFile();
    const std::string text = Read(Path());
    const std::size_t firstBreak = text.find('\n');
    ASSERT_NE(firstBreak, std::string::npos);
    const std::string first = text.substr(0, firstBreak + 1);
    EXPECT_LE(first.size(), engine::Log::MaxLineBytes);
    EXPECT_GT(first.size(), engine::Log::MaxLineBytes - 8);
    EXPECT_TRUE(first.ends_with("血 [cut]\n")) << first.substr(first.size() - 20);
    EXPECT_EQ(text.substr(firstBreak + 1), "[I] after\n");
}

TEST_F(LogFileTest, TheFileRotatesKeepingOneOldFile) {
    const std::string filler(1000, 'x');
    const std::uintmax_t lines = engine::Log::MaxFileBytes / 1000 * 2 + 10;
    for (std::uintmax_t i = 0; i < lines; ++i) {
        engine::Log::Info("{} {}", i, filler);
    }
    engine::Log::CloseFile();
    std::filesystem::path old = Path();
    old += ".1";
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(std::filesystem::file_size(Path()), engine::Log::MaxFileBytes);
    EXPECT_LE(std::filesystem::file_size(old), engine::Log::MaxFileBytes);
    EXPECT_GT(std::filesystem::file_size(old), engine::Log::MaxFileBytes - 2000);
    std::filesystem::path older = Path();
    older += ".2";
    EXPECT_FALSE(std::filesystem::exists(older));
    // The newest lines are in the current file, the run before them in the old one.
    EXPECT_TRUE(Read(Path()).ends_with(fmt::format("[I] {} {}\n", lines - 1, filler)));
    const std::string oldText = Read(old);
    EXPECT_EQ(oldText.rfind("[I] ", 0), 0u);
}

TEST_F(LogFileTest, ReopeningCountsWhatTheFileHoldsAlready) {
    const std::string filler(1000, 'y');
    const std::uintmax_t half = engine::Log::MaxFileBytes / 1000 / 2 + 5;
    for (std::uintmax_t i = 0; i < half; ++i) {
        engine::Log::Info("{} {}", i, filler);
    }
    engine::Log::CloseFile();
    ASSERT_TRUE(engine::Log::OpenFile(Path()));
    for (std::uintmax_t i = 0; i < half; ++i) {
        engine::Log::Info("{} {}", i, filler);
    }
    engine::Log::CloseFile();
    std::filesystem::path old = Path();
    old += ".1";
    EXPECT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(std::filesystem::file_size(Path()), engine::Log::MaxFileBytes);
}
