#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Component.h"

namespace engine {

// Plays a state machine (an AnimatorController) on its object. Every frame, in the engine's animation stage
// and on game time (so it stops at time scale 0), it takes the transitions whose conditions hold, advances
// the playing state, calls the clip's events and writes the pose. A disabled animator, or one on an inactive
// object, freezes: it keeps its pose, state, time and parameters until it runs again.
//
// Transitions are checked in order, any-state ones first; a transition consumes the triggers it tests. A
// transition with an exit time is taken at that exact point of the clip, and the rest of the frame's time
// goes on in the next state. Each event is called once every time the clip passes its time, also when a
// frame steps over it, and again on every lap of a loop. An event handler may change parameters, call Play,
// disable the animator or destroy its object; what it changes ends the frame's pass where it stands.
//
// What the playing state does not animate keeps its last value. A transition with a duration cross-fades
// positions, rotations (the short way round) and scales from the pose at the transition; active flags and
// sprites switch at once.
//
// Track paths are resolved when the animator first runs after SetController; call Rebind after adding or
// moving the animated children.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Starts the controller's entry state with every parameter at its default.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    // Parameters by name; an unknown name or a parameter of another type is a logged warning.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    bool GetTrigger(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Cuts to a state at a normalized time of its clip; its events from that time on are called as it plays.
    void Play(std::string_view state, float normalizedTime = 0);
    // Empty without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const;
    // Time in the playing state over its clip's length: from 0 at its start, past 1 after the first lap of a
    // loop (the whole part counts laps) or once a one-shot clip has ended; always 1 for a clip of no length.
    float NormalizedTime() const;
    bool IsInTransition() const;

    // Multiplies every state's speed; at least 0.
    float Speed() const { return _speed; }
    void SetSpeed(float speed);

    // Resolves the track paths again at the next run.
    void Rebind();
    // Runs the state machine for this much game time (the engine calls it every frame); nothing happens while
    // the animator is disabled or its object inactive.
    void Advance(float deltaSeconds);

    void OnEnable() override;

private:
    // The next event of the playing clip to be called: its index in the clip's events and the lap it is in.
    struct EventCursor {
        std::uint64_t lap = 0;
        std::size_t index = 0;
    };

    bool HasStates() const;
    const AnimatorController::State& CurrentState() const;
    const AnimationClip& CurrentClip() const;
    bool IsLooping() const;
    double ClipLength() const;

    std::optional<std::size_t> FindParameter(std::string_view name, AnimatorParameterType type,
                                             std::string_view operation) const;
    void SetValue(std::string_view name, AnimatorParameterType type, std::string_view operation,
                  double value);
    double GetValue(std::string_view name, AnimatorParameterType type, std::string_view operation) const;

    void EnterState(std::size_t state, double normalizedTime, float blendDuration);
    void ResetEventCursor();
    double NextEventPoint() const;
    bool FireDueEvents(std::uint64_t passSerial);
    void DispatchEvent(const std::string& name);
    bool PassGoesOn(std::uint64_t passSerial) const;
    bool IsEligible(const AnimatorController::Transition& transition) const;
    bool ExitReached(float exitTime) const;
    double NextExitPoint(float exitTime) const;
    double NextExitPoint() const;
    bool TakeEligibleTransition(std::uint64_t& passSerial);
    void Take(const AnimatorController::Transition& transition, std::uint64_t& passSerial);
    double AdvanceToNextPoint(double budget);
    void EnsureBound();
    void ApplyPose() const;
    std::string OwnerPath() const;
    void WarnOnce(std::string key, std::string_view message) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<double> _values;
    std::vector<ClipBinding> _bindings;
    bool _bound = false;
    std::size_t _state = 0;
    // Seconds of clip time since the state was entered; it runs on past the clip's end.
    double _stateTime = 0;
    EventCursor _eventCursor;
    double _blendDuration = 0;
    double _blendElapsed = 0;
    float _speed = 1;
    // Counts state and controller changes, so that a pass notices one made by an event handler.
    std::uint64_t _stateSerial = 0;
    bool _registered = false;
    // Keys of the warnings already logged, so that a fault repeated every frame is logged once.
    mutable std::vector<std::string> _warnings;
};

} // namespace engine
