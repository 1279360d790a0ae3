#pragma once

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/SceneService.h"

// Records the first and the latest launch, and tells how many whole days and hours lie between the first
// launch and this one. The offsets are fixed at launch: they do not grow while the game keeps running.
class DateTimeRecordManager : public engine::SceneInstance<DateTimeRecordManager>, public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    int GetOffsetFirstTime() const;
    int GetOffsetFirstTimeHour() const;

    engine::DateTime FirstTime() const { return _firstTime; }
    engine::DateTime LastTime() const { return _lastTime; }
    engine::DateTime NowTime() const { return _nowTime; }

private:
    static engine::DateTime ReadStored(const char* key, engine::DateTime fallback, bool& found);

    engine::DateTime _firstTime;
    engine::DateTime _lastTime;
    engine::DateTime _nowTime;
};
