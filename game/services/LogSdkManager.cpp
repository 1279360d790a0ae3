/*
 * Writes events under "logsdk" with an empty object as their data. LogEvent is static and does not
 * use the registered instance.
 */
#include "game/services/LogSdkManager.h"

#include "engine/platform/AnalyticsLog.h"

void LogSdkManager::LogEvent(const std::string& eventName) {
    engine::AnalyticsLog::Write("logsdk", eventName, nlohmann::ordered_json::object());
}

void LogSdkManager::Awake() {
    RegisterInstance();
}

void LogSdkManager::OnDestroy() {
    UnregisterInstance();
}
