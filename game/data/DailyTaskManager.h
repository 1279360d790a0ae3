#pragma once

#include <array>
#include <cstddef>

#include "engine/core/SceneService.h"
#include "game/data/DailyTaskTypeEnum.h"
#include "game/services/SeamNotice.h"

// Placeholder until the daily tasks are built: progress reports are not counted towards any task yet, only
// kept (how often each type was reported and its last count), so that the callers can be checked; the view
// never opens and no award waits.
class DailyTaskManager : public engine::SceneService<DailyTaskManager> {
public:
    struct TaskStatsReport {
        int Calls = 0;
        int LastCount = 0;
    };

    void Init() {}
    void FrameUpdate() {}
    void ChangeTaskStats(DailyTaskTypeEnum type, int count) {
        TaskStatsReport& report = _reports[Index(type)];
        ++report.Calls;
        report.LastCount = count;
    }
    TaskStatsReport Reported(DailyTaskTypeEnum type) const { return _reports[Index(type)]; }
    bool IsHasUnclaimedAward() const { return false; }
    void ShowView() {
        _showView.Write("daily tasks: the task view comes with the daily tasks; nothing to show");
    }

private:
    static std::size_t Index(DailyTaskTypeEnum type) { return static_cast<std::size_t>(type); }

    std::array<TaskStatsReport, static_cast<std::size_t>(DailyTaskTypeEnum::HeadshotContinue) + 1> _reports{};
    SeamNotice _showView;
};
