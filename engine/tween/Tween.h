#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class TweenState;

// Handle to a running tween, for setting it up right after it is made and for stopping it later:
//   Tweens::DoMove(obj, {0, 100, 0}, 0.5).SetEase(Ease::OutBack).OnComplete([] { ... });
// A handle never keeps its tween alive; once the tween has finished or been killed every operation does
// nothing. Settings take effect from the next frame; the start value is read when the delay is over, so
// SetRelative must come before that.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : _state(std::move(state)) {}

    Tween& SetEase(Ease ease);
    // Seconds to wait before starting (on the tween's clock); negative or non-finite counts as none.
    Tween& SetDelay(double seconds);
    // Number of rounds (-1 = forever, 0 counts as 1). Restart plays each round from the start; Yoyo plays
    // every other round backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an amount to add to the start value.
    Tween& SetRelative(bool relative = true);
    // Runs on real time: it goes on at time scale 0 and ignores slow motion.
    Tween& SetRealTime(bool realTime = true);
    // After the last round, or when killed with completion.
    Tween& OnComplete(std::function<void()> callback);
    // Every frame the tween applies a value, the last one included.
    Tween& OnUpdate(std::function<void()> callback);

    // Stops the tween; completing first jumps to the end value and runs the completion callback.
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    template <typename Edit> Tween& Change(Edit&& edit);

    std::weak_ptr<TweenState> _state;
};

} // namespace engine
