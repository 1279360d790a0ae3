#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneService.h"

// Wrapper of the event-log service that takes events by name only.
class LogSdkManager : public engine::SceneInstance<LogSdkManager>, public engine::Component {
public:
    static void LogEvent(const std::string& eventName);

    void Awake() override;
    void OnDestroy() override;
};
