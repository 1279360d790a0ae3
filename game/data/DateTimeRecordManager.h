#pragma once

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/SceneService.h"

// Records the first and the latest launch, and tells how many whole days and hours lie between the first
// launch and this one. The offsets are fixed at launch: they do not grow while the game keeps running.
// It is also where a clock set back is caught: when the local clock reads earlier than the last launch,
// NowTime() stays at the last launch (so every offset, daily reset and reward computed from it grants
// nothing new) and the last launch is not moved back, until a launch finds the clock past it again.
class DateTimeRecordManager : public engine::SceneInstance<DateTimeRecordManager>, public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    int GetOffsetFirstTime() const;
    int GetOffsetFirstTimeHour() const;

    engine::DateTime FirstTime() const { return _firstTime; }
    engine::DateTime LastTime() const { return _lastTime; }
    // The time everything granted by date goes by: the clock at launch, or the last launch while the clock
    // reads earlier than that.
    engine::DateTime NowTime() const { return _nowTime; }
    bool ClockWentBack() const { return _clockWentBack; }

private:
    static engine::DateTime ReadStored(const char* key, engine::DateTime fallback, bool& found);

    engine::DateTime _firstTime;
    engine::DateTime _lastTime;
    engine::DateTime _nowTime;
    bool _clockWentBack = false;
};
