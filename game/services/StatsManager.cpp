/*
 * Passes events to the analytics log under "stats", with no data, text attributes or ready JSON.
 * Init notes the local time in ticks.
 */
#include "game/services/StatsManager.h"

#include "engine/core/LocalClock.h"
#include "engine/platform/AnalyticsLog.h"

void StatsManager::Init() {
    _lastSendTime = engine::LocalClock::Shared().Now().Ticks();
}

void StatsManager::LogEvent(const std::string& eventName) {
    engine::AnalyticsLog::Write("stats", eventName, nlohmann::ordered_json::object());
}

void StatsManager::LogEventAttrib(const std::string& eventName,
                                  const std::map<std::string, std::string>& dic) {
    // The map becomes a JSON object with text values, its keys in the map's sorted order.
    engine::AnalyticsLog::Write("stats", eventName, nlohmann::ordered_json(dic));
}

void StatsManager::LogEventFacebook(const std::string& eventName, const nlohmann::ordered_json& dic) {
    // A default-made JSON value is null; it is logged as an empty object instead.
    engine::AnalyticsLog::Write("stats", eventName, dic.is_null() ? nlohmann::ordered_json::object() : dic);
}
