#pragma once

namespace engine {

class GameClock;

// Runs every tween once per frame in the tween stage.
class TweenManager {
public:
    explicit TweenManager(const GameClock& clock) : _clock(clock) {}
    void Tick() {}

private:
    [[maybe_unused]] const GameClock& _clock;
};

} // namespace engine
