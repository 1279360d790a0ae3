/*
 * Plays one tween as a state machine that goes from waiting to running to done and never back.
 * Advance turns the clock into elapsed time, starts the track once, then applies an eased progress
 * or completes. Kill shares Begin and Complete with it, so an early completion leaves the same end
 * value. Track calls and callbacks run through Guarded, which reports their exceptions but lets
 * strict-mode errors out.
 */
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenMath.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

TweenState::TweenState(Object* owner, std::unique_ptr<TweenTrack> track, TweenSettings settings,
                       double gameNow, double realNow)
    : _owner(owner), _hasOwner(owner != nullptr), _track(std::move(track)), _settings(std::move(settings)),
      _gameStart(gameNow), _realStart(realNow) {
    _settings.duration = TweenMath::ValidSeconds(_settings.duration);
    _settings.delay = TweenMath::ValidSeconds(_settings.delay);
}

TweenState::~TweenState() = default;

bool TweenState::IsAlive() const {
    // _hasOwner tells a destroyed owner from one that was never given, since _owner is null in
    // both cases.
    return _phase != Phase::Done && !(_hasOwner && _owner == nullptr);
}

bool TweenState::IsOwnedBy(const Object* target) const {
    return target != nullptr && _owner == target;
}

void TweenState::Advance(double gameNow, double realNow) {
    if (!IsAlive()) {
        _phase = Phase::Done;
        return;
    }
    const double now = _settings.realTime ? realNow - _realStart : gameNow - _gameStart;
    const double elapsed = now - _settings.delay;
    // The epsilon lets a frame that falls a rounding error short of the delay count as on time.
    // Begin comes second so that the start value is not read during the delay.
    if (elapsed < -GameClock::TimeEpsilon || !Begin()) {
        return;
    }
    if (ReachedEnd(elapsed)) {
        Complete(true);
        return;
    }
    // Elapsed can still be a hair below zero here. Unclamped, floor would give round -1 and a
    // progress near 1, flashing the end value on the first frame.
    Apply(ProgressAt(std::max(elapsed, 0.0)));
    // The track's setter may have killed this tween, and then no update callback may follow.
    if (_phase == Phase::Running) {
        CallUpdate();
    }
}

void TweenState::Kill(bool complete) {
    if (!IsAlive()) {
        _phase = Phase::Done;
        return;
    }
    // A tween still in its delay starts first: a relative end is only known from the start value.
    if (complete && Begin()) {
        Complete(false);
        return;
    }
    _phase = Phase::Done;
}

bool TweenState::Begin() {
    if (_phase == Phase::Waiting) {
        _phase = Phase::Running;
        // Without a start value there is nothing sensible to play.
        if (_track && !Guarded("start", [this] { _track->Start(_settings.relative); })) {
            _phase = Phase::Done;
        }
    }
    // Tests the phase instead of returning true: the start may have failed, or the getter may have
    // killed the tween.
    return _phase == Phase::Running;
}

bool TweenState::ReachedEnd(double elapsed) const {
    // With a duration of 0.5 and 3 loops the end comes at 1.5 seconds. A duration of 0 ends on the
    // first frame after the delay, and endless loops never end here.
    return _settings.loops > 0 && elapsed + GameClock::TimeEpsilon >= _settings.duration * _settings.loops;
}

float TweenState::ProgressAt(double elapsed) const {
    const double duration = _settings.duration;
    if (duration <= 0) {
        // Only endless tweens get here with no duration; this avoids dividing by zero.
        return 1.0f;
    }
    const double round = std::floor(elapsed / duration);
    double t = elapsed / duration - round;
    // Odd rounds run backwards. With a duration of 2 and 3.5 elapsed, the quotient 1.75 gives
    // round 1 and t 0.75, mirrored to 0.25. Mirroring before the ease makes the way back retrace
    // the same curve.
    if (_settings.loopType == LoopType::Yoyo && std::fmod(round, 2.0) == 1.0) {
        t = 1.0 - t;
    }
    return EvaluateEase(_settings.ease, static_cast<float>(t));
}

float TweenState::EndProgress() const {
    // An even number of back-and-forth rounds ends where it began.
    const bool backAtStart =
        _settings.loopType == LoopType::Yoyo && _settings.loops > 0 && _settings.loops % 2 == 0;
    // Skips the ease, so Blend gets exactly 0 or 1 and lands on the exact value.
    return backAtStart ? 0.0f : 1.0f;
}

void TweenState::Apply(float progress) {
    if (_track) {
        // The result is ignored: a setter that throws is reported, and the tween carries on next
        // frame.
        Guarded("update", [this, progress] { _track->Apply(progress); });
    }
}

void TweenState::Complete(bool ranOut) {
    // Done before any callback runs, so a callback that kills this tween's target cannot complete it twice.
    _phase = Phase::Done;
    Apply(EndProgress());
    if (ranOut) {
        CallUpdate();
    }
    CallComplete();
}

void TweenState::CallUpdate() {
    if (!_settings.onUpdate) {
        return;
    }
    // Moved out while it runs, so that the callback may replace itself through its handle.
    std::function<void()> callback = std::move(_settings.onUpdate);
    Guarded("OnUpdate", callback);
    if (!_settings.onUpdate) {
        _settings.onUpdate = std::move(callback);
    }
}

void TweenState::CallComplete() {
    if (std::function<void()> callback = std::move(_settings.onComplete)) {
        Guarded("OnComplete", callback);
    }
}

// Returns false if the call threw. The strict-mode handler must stay ahead of the catch-all, which
// would swallow the error.
template <typename Fn> bool TweenState::Guarded(std::string_view where, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const StrictModeError&) {
        throw;
    } catch (const std::exception& e) {
        Report(where, e.what());
    } catch (...) {
        Report(where, "unknown exception");
    }
    return false;
}

void TweenState::Report(std::string_view where, std::string_view message) const {
    // The owner may be gone by now, for instance destroyed by the callback that threw; both casts
    // then give null and the report names no object.
    const Object* owner = _owner.Get();
    if (const auto* component = dynamic_cast<const Component*>(owner)) {
        ErrorReporter::Report(component, fmt::format("tween {}", where), message);
    } else if (const auto* object = dynamic_cast<const GameObject*>(owner)) {
        ErrorReporter::Report(object->Name(), "tween", where, message);
    } else {
        ErrorReporter::Report("(none)", "tween", where, message);
    }
}

} // namespace engine
