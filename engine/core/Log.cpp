#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>

namespace engine {

namespace {

constexpr std::size_t RecentLimit = 64 * 1024;

struct LogState {
    std::ofstream file;
    LogLevel consoleLevel = LogLevel::Info;
    std::string recent;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "D";
    case LogLevel::Info:
        return "I";
    case LogLevel::Warning:
        return "W";
    case LogLevel::Error:
        return "E";
    }
    return "?";
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::string line = fmt::format("[{}] {}\n", LevelName(level), message);
    if (level >= state.consoleLevel) {
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (state.file.is_open()) {
        state.file << line;
        state.file.flush();
    }
    if (state.recent.size() + line.size() > RecentLimit) {
        state.recent.erase(0, state.recent.size() / 2);
    }
    state.recent += line;
}

bool Log::OpenFile(const std::filesystem::path& path) {
    LogState& state = State();
    state.file.close();
    state.file.open(path, std::ios::app);
    if (!state.file.is_open()) {
        Write(LogLevel::Warning, fmt::format("cannot open log file {}", path.string()));
        return false;
    }
    return true;
}

void Log::CloseFile() {
    State().file.close();
}
void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}
LogLevel Log::ConsoleLevel() {
    return State().consoleLevel;
}
const std::string& Log::Recent() {
    return State().recent;
}
void Log::ClearRecent() {
    State().recent.clear();
}

} // namespace engine
