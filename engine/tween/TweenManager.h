#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;
class GameClock;
class Object;
class TweenState;
class TweenTrack;

// Runs every tween once per frame in the tween stage. Tweens made or killed from inside a tween callback
// are safe: a new one first runs on the next frame, a killed one never runs again.
class TweenManager {
public:
    // The manager of this engine, hooked into its tween stage on first use; it lives as long as the engine.
    static TweenManager& Of(Engine& engine);

    explicit TweenManager(const GameClock& clock);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Takes a new tween, whose time counts from now, with the default ease. owner: the object whose
    // destruction ends it and by which Kill and IsTweening find it (null for none); track: what it drives
    // (null for a tween that only waits).
    Tween Add(Object* owner, std::unique_ptr<TweenTrack> track, double duration);

    // Every tween owned by the target (exactly that object, not its children or components).
    void Kill(const Object* target, bool complete = false);
    bool IsTweening(const Object* target) const;
    // Tweens still to run, those waiting out a delay included.
    std::size_t Count() const;

    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

    void Tick();

private:
    const GameClock& _clock;
    std::vector<std::shared_ptr<TweenState>> _tweens;
    Ease _defaultEase = Ease::OutQuad;
    bool _ticking = false;
};

} // namespace engine
