#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneService.h"

// The game's own analytics front. Screens call its hooks at fixed points with fixed event names; each hook
// records the event in the analytics log and does nothing further, so another service can be attached here
// without touching the callers.
class StatsManager : public engine::SceneService<StatsManager> {
public:
    static constexpr std::int64_t _aMinute = 600000000;

    void Init();
    void LogEvent(const std::string& eventName);
    void LogEventAttrib(const std::string& eventName, const std::map<std::string, std::string>& dic);
    void LogEventFacebook(const std::string& eventName, const nlohmann::ordered_json& dic);
    void FrameUpdate() {}

    std::int64_t LastSendTime() const { return _lastSendTime; }

private:
    std::int64_t _lastSendTime = 0;
};
