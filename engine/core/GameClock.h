#pragma once

#include <cstdint>

namespace engine {

// Frame time, game time and real time. Game time advances by real time x time scale, so a time scale of 0
// pauses everything that runs on game time.
class GameClock {
public:
    // Longest frame that counts: after a stall the game slows down instead of jumping ahead.
    static constexpr double MaxDeltaTime = 0.1;
    // Times summed from frame times are this close to exact: a wait, a fade or an event due at t is reached
    // on the frame whose time is within this of t (15 frames of 1/60 s reach 0.25 s).
    static constexpr double TimeEpsilon = 1e-6;

    void BeginFrame(double realDelta);

    float DeltaTime() const { return static_cast<float>(_deltaTime); }
    float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDeltaTime); }
    double Time() const { return _time; }
    double RealTime() const { return _realTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);
    std::uint64_t FrameCount() const { return _frameCount; }

private:
    double _deltaTime = 0;
    double _unscaledDeltaTime = 0;
    double _time = 0;
    double _realTime = 0;
    float _timeScale = 1;
    std::uint64_t _frameCount = 0;
};

} // namespace engine
