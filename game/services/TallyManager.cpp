/*
 * Writes events under "tally", each with its text under the key "label". The instance is
 * registered from Awake to OnDestroy, but the static LogEvent does not use it.
 */
#include "game/services/TallyManager.h"

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsLog.h"

void TallyManager::LogEvent(const std::string& eName, const std::string& label) {
    engine::AnalyticsLog::Write("tally", eName, {{"label", label}});
}

void TallyManager::Awake() {
    RegisterInstance();
}

void TallyManager::Start() {
    engine::Log::Debug("tally service started, its own log output off");
}

void TallyManager::OnDestroy() {
    UnregisterInstance();
}
