#include "game/services/AttribManager.h"

#include "engine/platform/AnalyticsLog.h"

AttribManager* AttribManager::Instance = nullptr;

void AttribManager::LogEvent(const std::string& eventName, const std::map<std::string, std::string>& dic) {
    engine::AnalyticsLog::Write("attrib", eventName, nlohmann::ordered_json(dic));
}

void AttribManager::LogEvent(const std::string& eventName) {
    LogEvent(eventName, {});
}

void AttribManager::Awake() {
    Instance = this;
}

void AttribManager::Start() {
    LogEvent("APP_START");
}

void AttribManager::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}
