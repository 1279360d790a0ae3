#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneService.h"

// Wrapper of the event-analytics service that takes events with a text label.
class TallyManager : public engine::SceneInstance<TallyManager>, public engine::Component {
public:
    static void LogEvent(const std::string& eName, const std::string& label);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
