#pragma once

#include "engine/core/SceneService.h"
#include "game/data/DailyTaskTypeEnum.h"

// Placeholder until the daily tasks are built: progress reports are not counted yet.
class DailyTaskManager : public engine::SceneService<DailyTaskManager> {
public:
    void Init() {}
    void FrameUpdate() {}
    void ChangeTaskStats(DailyTaskTypeEnum /*type*/, int /*count*/) {}
};
