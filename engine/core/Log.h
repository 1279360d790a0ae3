#pragma once

#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Debug log: every line goes to stderr (at or above the console level) and to game.log in the data
// folder once a file is opened. Main thread only.
class Log {
public:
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

    // The last lines written, for tests that assert on what was logged.
    static const std::string& Recent();
    static void ClearRecent();
};

} // namespace engine
