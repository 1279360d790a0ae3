#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class TweenTrack;

// How a tween plays. The Tween handle edits these while game code sets the tween up.
struct TweenSettings {
    Ease ease = Ease::OutQuad;
    double delay = 0;
    double duration = 0;
    // Number of rounds played; -1 plays forever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool realTime = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

// One tween: its settings, the track it drives and the object it belongs to. Its time is measured from the
// moment it was made, on game time or real time, so it stops at time scale 0 and stretches in slow motion
// unless it runs on real time. The TweenManager owns it; Tween handles reach it weakly.
class TweenState {
public:
    // owner may be null (a tween that belongs to nothing); track may be null (a tween that only waits).
    TweenState(Object* owner, std::unique_ptr<TweenTrack> track, TweenSettings settings, double gameNow,
               double realNow);
    ~TweenState();
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    TweenSettings& Settings() { return _settings; }
    // Still to run: neither finished nor killed, and its owner, if it has one, still exists.
    bool IsAlive() const;
    bool IsOwnedBy(const Object* target) const;

    // One frame: waits out the delay, starts (reading the start value), applies the eased progress, and
    // finishes after the last round. A tween whose owner is gone stops without a word.
    void Advance(double gameNow, double realNow);
    // Stops for good. Completing first jumps to the end value and runs the completion callback.
    void Kill(bool complete);

private:
    enum class Phase { Waiting, Running, Done };

    bool Begin();
    bool ReachedEnd(double elapsed) const;
    float ProgressAt(double elapsed) const;
    float EndProgress() const;
    void Apply(float progress);
    void Complete(bool ranOut);
    void CallUpdate();
    void CallComplete();
    template <typename Fn> bool Guarded(std::string_view where, Fn&& fn);
    void Report(std::string_view where, std::string_view message) const;

    Ref<Object> _owner;
    bool _hasOwner;
    std::unique_ptr<TweenTrack> _track;
    TweenSettings _settings;
    double _gameStart;
    double _realStart;
    Phase _phase = Phase::Waiting;
};

} // namespace engine
