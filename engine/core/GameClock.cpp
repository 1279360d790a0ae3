#include "engine/core/GameClock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void GameClock::BeginFrame(double realDelta) {
    if (!std::isfinite(realDelta) || realDelta < 0) {
        realDelta = 0;
    }
    _unscaledDeltaTime = std::min(realDelta, MaxDeltaTime);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _realTime += _unscaledDeltaTime;
    _time += _deltaTime;
    ++_frameCount;
}

void GameClock::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Log::Warning("ignored time scale {}", scale);
        return;
    }
    _timeScale = scale;
    // A change takes effect for the rest of this frame too, as engines do.
    _deltaTime = _unscaledDeltaTime * _timeScale;
}

} // namespace engine
