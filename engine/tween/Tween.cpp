/*
 * Forwards setup and stop calls from a copyable handle to the tween state behind a weak pointer.
 * The setters all pass through Change, which edits the settings in place and returns the handle
 * for chaining, so a later Advance sees the new values without any further step.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenMath.h"
#include "engine/tween/TweenState.h"

namespace engine {

template <typename Edit> Tween& Tween::Change(Edit&& edit) {
    if (auto state = _state.lock(); state && state->IsAlive()) {
        edit(state->Settings());
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    return Change([ease](TweenSettings& s) { s.ease = ease; });
}

Tween& Tween::SetDelay(double seconds) {
    return Change([seconds](TweenSettings& s) { s.delay = TweenMath::ValidSeconds(seconds); });
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    return Change([loops, type](TweenSettings& s) {
        // TweenState tests loops > 0 for a finite tween, so 0 must not get through: -5 becomes -1,
        // 0 becomes 1, 3 stays 3.
        s.loops = loops < 0 ? -1 : std::max(loops, 1);
        s.loopType = type;
    });
}

Tween& Tween::SetRelative(bool relative) {
    return Change([relative](TweenSettings& s) { s.relative = relative; });
}

Tween& Tween::SetRealTime(bool realTime) {
    return Change([realTime](TweenSettings& s) { s.realTime = realTime; });
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // Capturing by reference is enough because Change runs the edit before it returns.
    return Change([&callback](TweenSettings& s) { s.onComplete = std::move(callback); });
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    return Change([&callback](TweenSettings& s) { s.onUpdate = std::move(callback); });
}

void Tween::Kill(bool complete) {
    if (auto state = _state.lock()) {
        state->Kill(complete);
    }
}

bool Tween::IsActive() const {
    auto state = _state.lock();
    return state && state->IsAlive();
}

} // namespace engine
