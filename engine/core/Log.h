#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Debug log: every line goes to stderr (at or above the console level) and to game.log in the data
// folder once a file is opened. Main thread only. A line longer than MaxLineBytes is cut; a line equal to
// the one before is held back and counted ("(repeated N times)" once a different line comes or the file
// closes); the file is moved to "<name>.1" (replacing the older one) before it would pass MaxFileBytes.
class Log {
public:
    static constexpr std::size_t MaxLineBytes = 4 * 1024;
    static constexpr std::uintmax_t MaxFileBytes = 4 * 1024 * 1024;

    static void Write(LogLevel level, std::string_view message);

    template <typename... Args> static void Debug(fmt::format_string<Args...> pattern, Args&&... args) {
        Write(LogLevel::Debug, fmt::format(pattern, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Info(fmt::format_string<Args...> pattern, Args&&... args) {
        Write(LogLevel::Info, fmt::format(pattern, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> pattern, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(pattern, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> pattern, Args&&... args) {
        Write(LogLevel::Error, fmt::format(pattern, std::forward<Args>(args)...));
    }

    // Opens (appending) the log file; returns false and keeps logging to stderr if it cannot.
    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();

    // The last lines written (repeats included), for tests that assert on what was logged.
    static const std::string& Recent();
    static void ClearRecent();
};

} // namespace engine
