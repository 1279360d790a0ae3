/*
 * Writes attribution events to the analytics log under "attrib", with their parameters as a JSON
 * object; the overload without parameters passes an empty map to the other.
 */
#include "game/services/AttribManager.h"

#include "engine/platform/AnalyticsLog.h"

void AttribManager::LogEvent(const std::string& eventName, const std::map<std::string, std::string>& dic) {
    engine::AnalyticsLog::Write("attrib", eventName, nlohmann::ordered_json(dic));
}

void AttribManager::LogEvent(const std::string& eventName) {
    LogEvent(eventName, {});
}

void AttribManager::Awake() {
    RegisterInstance();
}

void AttribManager::Start() {
    LogEvent("APP_START");
}

void AttribManager::OnDestroy() {
    UnregisterInstance();
}
