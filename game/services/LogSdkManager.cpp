#include "game/services/LogSdkManager.h"

#include "engine/platform/AnalyticsLog.h"

LogSdkManager* LogSdkManager::Instance = nullptr;

void LogSdkManager::LogEvent(const std::string& eventName) {
    engine::AnalyticsLog::Write("logsdk", eventName, nlohmann::ordered_json::object());
}

void LogSdkManager::Awake() {
    Instance = this;
}

void LogSdkManager::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}
