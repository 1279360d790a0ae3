/*
 * Checks the log through what it leaves behind: the recent lines in memory, and the bytes of
 * game.log and its rotated copy. The fixture opens a file of its own for each test and puts the
 * console level back afterwards. Tests close the log before they read, so that pending output,
 * such as a repeat count, is in the file.
 */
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
        // The process id and the test's name keep test runs that happen side by side out of each
        // other's folders.
        _folder = std::filesystem::temp_directory_path() /
                  ("spearfight-log-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        _previousConsole = engine::Log::ConsoleLevel();
        // Keeps the many lines these tests write off the console; the level is saved just above
        // because it is shared by the whole process.
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        // If the file cannot be opened, the test body is skipped, but TearDown still runs and
        // restores the level.
        ASSERT_TRUE(engine::Log::OpenFile(Path()));
    }
    void TearDown() override {
        // Closed before the folder is removed, so the log no longer holds a file in it.
        engine::Log::CloseFile();
        engine::Log::SetConsoleLevel(_previousConsole);
        std::filesystem::remove_all(_folder);
    }
    std::filesystem::path Path() const { return _folder / "game.log"; }
    std::filesystem::path Old(const char* suffix) const {
        return _folder / (std::string("game.log") + suffix);
    }
    // Lines of about 1000 bytes, numbered from `first` on.
    static std::string NumberedLine(int number) {
        // Must match what WriteNumberedLines leaves in the file: number 7 gives 4 + 1 + 1 + 1000 +
        // 1 = 1007 bytes.
        return fmt::format("[I] {} {}\n", number, std::string(1000, 'x'));
    }
    static void WriteNumberedLines(int first, int count) {
        for (int number = first; number < first + count; ++number) {
            engine::Log::Info("{} {}", number, std::string(1000, 'x'));
        }
    }
    static std::string Read(const std::filesystem::path& path) {
        // Binary mode keeps the bytes as they are, so sizes and line ends can be compared exactly.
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
    // Cleared first so that a line from an earlier test cannot satisfy the search.
    engine::Log::ClearRecent();
    engine::Log::Warning("table {} line {}", "Config/weapon", 3);
    EXPECT_NE(engine::Log::Recent().find("[W] table Config/weapon line 3"), std::string::npos);
}

TEST_F(LogFileTest, RepeatedLinesAreCountedNotRepeated) {
    engine::Log::Info("start");
    // Of the 58 equal lines the first is written and the other 57 are counted; the count appears
    // once a different line arrives.
    for (int i = 0; i < 58; ++i) {
        engine::Log::Debug("haptic impact light");
    }
    engine::Log::Info("end");
    engine::Log::Debug("haptic impact light");
    engine::Log::Debug("haptic impact light");
    // No different line follows the last pair, so closing has to write the count that is still
    // pending.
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
    // Stepping back to a whole three-byte character gives up at most 2 bytes, so a line much
    // shorter than the limit would mean too much was cut.
    EXPECT_GT(first.size(), engine::Log::MaxLineBytes - 8);
    EXPECT_TRUE(first.ends_with("血 [cut]\n")) << first.substr(first.size() - 20);
    EXPECT_EQ(text.substr(firstBreak + 1), "[I] after\n");
}

TEST_F(LogFileTest, TheFileRotatesKeepingOneOldFile) {
    // Enough for more than two full files: a limit of 1000000 would give 2010 lines of over 1000
    // bytes. The file thus rotates at least twice, and a second old file would show up if one were
    // kept.
    const int lines = static_cast<int>(engine::Log::MaxFileBytes / 1000 * 2 + 10);
    WriteNumberedLines(0, lines);
    engine::Log::CloseFile();
    ASSERT_TRUE(std::filesystem::exists(Old(".1")));
    EXPECT_FALSE(std::filesystem::exists(Old(".2")));
    EXPECT_LE(std::filesystem::file_size(Path()), engine::Log::MaxFileBytes);
    EXPECT_LE(std::filesystem::file_size(Old(".1")), engine::Log::MaxFileBytes);
    // A file is left behind only when the next line no longer fits, so it ends less than one line
    // of about 1010 bytes below the limit.
    EXPECT_GT(std::filesystem::file_size(Old(".1")), engine::Log::MaxFileBytes - 2000);
    // The newest lines are in the current file, the ones just before them at the end of the old one.
    const std::string current = Read(Path());
    EXPECT_TRUE(current.ends_with(NumberedLine(lines - 1)));
    // Skips the 4 characters of "[I] "; stoi then stops at the space after the number.
    const int firstCurrent = std::stoi(current.substr(4));
    EXPECT_TRUE(Read(Old(".1")).ends_with(NumberedLine(firstCurrent - 1))) << firstCurrent;
}

TEST_F(LogFileTest, ReopeningCountsWhatTheFileHoldsAlready) {
    // One half fits in the file but two do not: a limit of 1000000 would give 505 lines each time.
    // The old file appears only if the bytes from before the reopening are counted.
    const int half = static_cast<int>(engine::Log::MaxFileBytes / 1000 / 2 + 5);
    WriteNumberedLines(0, half);
    engine::Log::CloseFile();
    ASSERT_TRUE(engine::Log::OpenFile(Path()));
    WriteNumberedLines(half, half);
    engine::Log::CloseFile();
    EXPECT_TRUE(std::filesystem::exists(Old(".1")));
    EXPECT_LE(std::filesystem::file_size(Path()), engine::Log::MaxFileBytes);
}
