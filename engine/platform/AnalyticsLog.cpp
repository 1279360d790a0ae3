/*
 * Turns each event into a line of JSON for the open file, if there is one, and for a bounded list
 * in memory. Both sit in one function-local static, so Write also works before Open and after
 * Close.
 */
#include "engine/platform/AnalyticsLog.h"

#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::size_t KeptLines = 4096;

struct AnalyticsState {
    std::ofstream file;
    std::vector<std::string> lines;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

} // namespace

bool AnalyticsLog::Open(const std::filesystem::path& path) {
    AnalyticsState& state = State();
    // Opening a stream that is already open fails, so closing first lets Open switch files.
    state.file.close();
    state.file.open(path, std::ios::app);
    if (!state.file.is_open()) {
        Log::Warning("cannot open analytics log {}", path.string());
        return false;
    }
    return true;
}

void AnalyticsLog::Close() {
    State().file.close();
}

void AnalyticsLog::Write(std::string_view service, std::string_view event,
                         const nlohmann::ordered_json& params) {
    nlohmann::ordered_json line;
    line["service"] = service;
    line["event"] = event;
    line["params"] = params;
    std::string text = line.dump();
    AnalyticsState& state = State();
    if (state.file.is_open()) {
        state.file << text << '\n';
        state.file.flush();
    }
    if (state.lines.size() >= KeptLines) {
        // At 4096 lines the oldest 2048 go, so the shift to the front happens once in 2048 writes.
        state.lines.erase(state.lines.begin(), state.lines.begin() + KeptLines / 2);
    }
    state.lines.push_back(std::move(text));
}

const std::vector<std::string>& AnalyticsLog::Lines() {
    return State().lines;
}
void AnalyticsLog::ClearLines() {
    State().lines.clear();
}

} // namespace engine
