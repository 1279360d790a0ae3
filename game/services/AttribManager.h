#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneService.h"

// Wrapper of the attribution service: events with a dictionary of text parameters. Sends "APP_START" on
// its first frame of every launch.
class AttribManager : public engine::SceneInstance<AttribManager>, public engine::Component {
public:
    static void LogEvent(const std::string& eventName, const std::map<std::string, std::string>& dic);
    static void LogEvent(const std::string& eventName);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
