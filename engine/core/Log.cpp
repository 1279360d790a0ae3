/*
 * Turns messages into level-tagged lines and sends them to an in-memory tail, stderr and an
 * optional file. Write adds each line to the tail first, then holds back a repeat or passes a new
 * line to Emit, which filters for the console and rotates the file by size. All of it shares one
 * state object, so held copies must be written out before the last line or the file changes.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

constexpr std::size_t RecentLimit = 64 * 1024;
constexpr std::string_view CutMark = " [cut]";

struct LogState {
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t fileBytes = 0;
    LogLevel consoleLevel = LogLevel::Info;
    std::string recent;
    // The last line written to the console and the file, and how many copies of it were held back since.
    std::string lastLine;
    LogLevel lastLevel = LogLevel::Debug;
    std::size_t heldCopies = 0;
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

// Cut on a character boundary: a UTF-8 continuation byte is never the first byte left out.
std::string_view CutAtCharacter(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    // text[limit] is the first byte left out. With a two-byte character at 9 and 10 and a limit of
    // 10, the limit drops to 9 and the whole character goes.
    while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80) {
        --limit;
    }
    return text.substr(0, limit);
}

std::string FormatLine(LogLevel level, std::string_view message) {
    const std::string prefix = fmt::format("[{}] ", LevelName(level));
    // With a 4-byte prefix the room is 4096 - 4 - 1 = 4091 bytes, and a cut message keeps at most
    // 4085 beside the 6-byte mark.
    const std::size_t room = Log::MaxLineBytes - prefix.size() - 1; // the line break
    if (message.size() > room) {
        return prefix + std::string(CutAtCharacter(message, room - CutMark.size())) + std::string(CutMark) +
               "\n";
    }
    return prefix + std::string(message) + "\n";
}

// game.log becomes game.log.1 (replacing the older one) and a fresh game.log is started.
void Rotate(LogState& state) {
    state.file.close();
    std::filesystem::path old = state.path;
    old += ".1";
    std::error_code error;
    std::filesystem::rename(state.path, old, error);
    state.file.open(state.path, std::ios::trunc);
    state.fileBytes = 0;
}

void Emit(LogState& state, LogLevel level, const std::string& line) {
    if (level >= state.consoleLevel) {
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (!state.file.is_open()) {
        return;
    }
    if (state.fileBytes + line.size() > Log::MaxFileBytes) {
        Rotate(state);
    }
    state.file << line;
    // Flushed per line, so that lines already logged are not left in the stream's buffer if the
    // program dies.
    state.file.flush();
    state.fileBytes += line.size();
}

void EmitHeldCopies(LogState& state) {
    if (state.heldCopies == 0) {
        return;
    }
    // Goes straight to Emit, so the count line neither enters the recent text nor becomes the last
    // line.
    Emit(state, state.lastLevel,
         fmt::format("[{}] (repeated {} {})\n", LevelName(state.lastLevel), state.heldCopies,
                     state.heldCopies == 1 ? "time" : "times"));
    state.heldCopies = 0;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::string line = FormatLine(level, message);
    if (state.recent.size() + line.size() > RecentLimit) {
        // Drops the older half, which may leave the text starting in the middle of a line.
        state.recent.erase(0, state.recent.size() / 2);
    }
    state.recent += line;
    // The level tag is part of the comparison. A, A, A, B is written as A, "(repeated 2 times)",
    // B.
    if (line == state.lastLine) {
        ++state.heldCopies;
        return;
    }
    EmitHeldCopies(state);
    Emit(state, level, line);
    state.lastLine = std::move(line);
    state.lastLevel = level;
}

bool Log::OpenFile(const std::filesystem::path& path) {
    LogState& state = State();
    // Held copies belong to the previous file, so they are written before the new one opens.
    CloseFile();
    state.file.open(path, std::ios::app);
    if (!state.file.is_open()) {
        Write(LogLevel::Warning, fmt::format("cannot open log file {}", path.string()));
        return false;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    state.path = path;
    state.fileBytes = error ? 0 : size;
    return true;
}

void Log::CloseFile() {
    LogState& state = State();
    EmitHeldCopies(state);
    state.lastLine.clear();
    state.file.close();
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
