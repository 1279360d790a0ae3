/*
 * Plays a controller by moving one clock, `_stateTime`, from point to point rather than by whole
 * frames. A pass of Advance repeats the same steps until its time is used up: call the events that
 * are due, take an eligible transition, or else move the clock to the next event or exit point;
 * then it writes the pose. Laps, the event cursor, exit points and the pose are all worked out
 * from that clock. Handlers and components that run during a pass may call back into the animator,
 * and the pass notices this by comparing `_stateSerial` with its own copy.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A looping clip shorter than this plays as a single pose (it would otherwise lap without end).
constexpr double MinLoopLength = 1e-4;
// Guards against cycles of transitions whose conditions all hold, and clips of events without end.
constexpr int MaxTransitionsPerPass = 16;
constexpr int MaxStepsPerPass = 4096;
// Stands for "no such point": it loses std::min against a real time and is not due at any finite
// state time, so callers need no special case.
constexpr double Never = std::numeric_limits<double>::infinity();

// CurrentStateName returns a reference, so its answer without a state must be an object that
// outlives the call.
const std::string NoState;

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // The old bindings stay until the next run binds again: a pose may be being written with them right now.
    _bound = false;
    // Raised here as well as in EnterState: the early returns below skip EnterState, and a pass in
    // progress must still notice the new controller.
    ++_stateSerial;
    _warnings.clear();
    _values.clear();
    if (!_controller) {
        return;
    }
    for (const AnimatorParameter& parameter : _controller->Parameters()) {
        // `_values[i]` belongs to Parameters()[i]; conditions read it by that index with no
        // further lookup.
        _values.push_back(parameter.defaultValue);
    }
    if (_controller->States().empty()) {
        WarnOnce("states", "animator controller without states: nothing to play");
        return;
    }
    EnterState(_controller->EntryState(), 0, 0);
}

// A trigger stays at 1 across frames until a transition that tests it is taken or ResetTrigger
// clears it.
void Animator::SetTrigger(std::string_view name) {
    SetValue(name, AnimatorParameterType::Trigger, "SetTrigger", 1);
}
void Animator::ResetTrigger(std::string_view name) {
    SetValue(name, AnimatorParameterType::Trigger, "ResetTrigger", 0);
}
void Animator::SetInteger(std::string_view name, int value) {
    SetValue(name, AnimatorParameterType::Int, "SetInteger", value);
}
void Animator::SetBool(std::string_view name, bool value) {
    SetValue(name, AnimatorParameterType::Bool, "SetBool", value ? 1 : 0);
}
void Animator::SetFloat(std::string_view name, float value) {
    // A NaN would satisfy neither the greater nor the less test, so the parameter keeps its
    // previous value instead.
    if (!std::isfinite(value)) {
        WarnOnce("SetFloat nan", fmt::format("SetFloat '{}': ignored the non-finite value {}", name, value));
        return;
    }
    SetValue(name, AnimatorParameterType::Float, "SetFloat", value);
}
bool Animator::GetTrigger(std::string_view name) const {
    return GetValue(name, AnimatorParameterType::Trigger, "GetTrigger") != 0;
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(GetValue(name, AnimatorParameterType::Int, "GetInteger"));
}
bool Animator::GetBool(std::string_view name) const {
    return GetValue(name, AnimatorParameterType::Bool, "GetBool") != 0;
}
float Animator::GetFloat(std::string_view name) const {
    return static_cast<float>(GetValue(name, AnimatorParameterType::Float, "GetFloat"));
}

// The gate for all setters and getters. On failure a setter changes nothing and a getter answers 0
// or false. The key joins operation and name, so the same mistake made through another method is
// logged too.
std::optional<std::size_t> Animator::FindParameter(std::string_view name, AnimatorParameterType type,
                                                   std::string_view operation) const {
    const std::string key = fmt::format("{} {}", operation, name);
    if (!_controller) {
        WarnOnce(key, fmt::format("{} '{}': no controller", operation, name));
        return std::nullopt;
    }
    const std::optional<std::size_t> index = _controller->FindParameter(name);
    if (!index) {
        WarnOnce(key, fmt::format("{}: no parameter '{}'", operation, name));
        return std::nullopt;
    }
    const AnimatorParameterType actual = _controller->Parameters()[*index].type;
    if (actual != type) {
        WarnOnce(key, fmt::format("{}: parameter '{}' is of type {}, not {}", operation, name,
                                  ParameterTypeName(actual), ParameterTypeName(type)));
        return std::nullopt;
    }
    return index;
}

void Animator::SetValue(std::string_view name, AnimatorParameterType type, std::string_view operation,
                        double value) {
    if (const std::optional<std::size_t> index = FindParameter(name, type, operation)) {
        _values[*index] = value;
    }
}

double Animator::GetValue(std::string_view name, AnimatorParameterType type,
                          std::string_view operation) const {
    const std::optional<std::size_t> index = FindParameter(name, type, operation);
    return index ? _values[*index] : 0;
}

// Restarts the state even if it is already playing, and cuts without a cross-fade. A time above 1
// starts in a later lap of a loop: 2.5 on a clip of 2 s gives a state time of 5 s, halfway through
// the third lap.
void Animator::Play(std::string_view state, float normalizedTime) {
    const std::optional<std::size_t> index = HasStates() ? _controller->FindState(state) : std::nullopt;
    if (!index) {
        WarnOnce(fmt::format("Play {}", state), fmt::format("Play: no state '{}'", state));
        return;
    }
    const bool validTime = std::isfinite(normalizedTime) && normalizedTime >= 0;
    EnterState(*index, validTime ? normalizedTime : 0, 0);
}

const std::string& Animator::CurrentStateName() const {
    return HasStates() ? CurrentState().name : NoState;
}

bool Animator::IsInState(std::string_view state) const {
    return HasStates() && CurrentState().name == state;
}

float Animator::NormalizedTime() const {
    if (!HasStates()) {
        return 0;
    }
    const double length = ClipLength();
    return length > 0 ? static_cast<float>(_stateTime / length) : 1.0f;
}

// The target is already the current state while the fade runs; a duration of 0 means there is no
// fade.
bool Animator::IsInTransition() const {
    return _blendDuration > 0 && _blendElapsed < _blendDuration;
}

void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0) {
        WarnOnce("SetSpeed",
                 fmt::format("SetSpeed: ignored the speed {}; it must be finite and at least 0", speed));
        return;
    }
    _speed = speed;
}

// A running cross-fade is dropped too, because the bindings that captured its starting pose are
// replaced at the next run.
void Animator::Rebind() {
    _bound = false;
    _blendDuration = 0;
}

// Registers with the system once; enabling again after a disable adds nothing. If there is no
// engine yet, the next OnEnable tries again.
void Animator::OnEnable() {
    if (_registered) {
        return;
    }
    if (Engine* engine = Engine::TryGet()) {
        AnimatorSystem::Of(*engine).Add(*this);
        _registered = true;
    }
}

// Example at speed 1: state time 0.2, delta 0.5, an event at 0.3 s and an exit point at 0.5 s. The
// clock moves 0.1 to the event and calls it, moves 0.2 to the exit and takes the transition, and
// the remaining 0.2 plays in the next state. A delta of 0 still calls due events, takes
// transitions and writes the pose.
void Animator::Advance(float deltaSeconds) {
    if (!HasStates() || !IsActiveAndEnabled() || !std::isfinite(deltaSeconds) || deltaSeconds < 0) {
        return;
    }
    // An event handler may replace the controller; the one this pass reads stays alive until it ends.
    const std::shared_ptr<const AnimatorController> pinned = _controller;
    // Must come before the loop: without bindings a transition can neither write the old pose nor
    // capture the start of a fade.
    EnsureBound();
    // Only the animator's speed goes in here; the state's own speed is applied in
    // AdvanceToNextPoint, since it can change within the pass.
    double budget = static_cast<double>(deltaSeconds) * _speed;
    // The state changes this pass makes; any other ends the pass.
    std::uint64_t passSerial = _stateSerial;
    int transitions = 0;
    for (int step = 0;; ++step) {
        if (step == MaxStepsPerPass) {
            WarnOnce("steps",
                     fmt::format("more than {} events and exit points in one frame, in state '{}'; the rest "
                                 "waits for the next frame",
                                 MaxStepsPerPass, CurrentState().name));
            break;
        }
        // Events go before transitions, so one that lies exactly on an exit point is still called
        // by the state that is ending. When a handler ended the pass, no pose is written here.
        if (!FireDueEvents(passSerial)) {
            return;
        }
        // Past the limit, transitions wait for the next pass, but the remaining time still plays
        // in the state reached.
        if (transitions < MaxTransitionsPerPass && TakeEligibleTransition(passSerial)) {
            if (!PassGoesOn(passSerial)) {
                return;
            }
            if (++transitions == MaxTransitionsPerPass) {
                WarnOnce("cycle",
                         fmt::format("{} transitions in one frame, up to state '{}': the transitions "
                                     "form a cycle whose conditions all hold",
                                     MaxTransitionsPerPass, CurrentState().name));
            }
            // No time is spent yet: events at the new state's start and its own transitions are
            // looked at first, so several transitions can follow one another in one frame.
            continue;
        }
        // Tested only after events and transitions, so that whatever lies on the point just
        // reached is handled in this frame.
        if (budget <= 0) {
            break;
        }
        budget -= AdvanceToNextPoint(budget);
    }
    ApplyPose();
}

// CurrentState, CurrentClip and ClipLength index without a check, so public methods ask this
// first.
bool Animator::HasStates() const {
    return _controller && !_controller->States().empty();
}

const AnimatorController::State& Animator::CurrentState() const {
    return _controller->States()[_state];
}

const AnimationClip& Animator::CurrentClip() const {
    return _controller->Clips()[CurrentState().clip];
}

double Animator::ClipLength() const {
    return CurrentClip().Length();
}

// A true result also guarantees a length above zero, which the lap calculations divide by. A
// looping state with a shorter clip is treated as one-shot.
bool Animator::IsLooping() const {
    return CurrentState().loop && ClipLength() >= MinLoopLength;
}

// `_state` is set first because the clip length and the event cursor are read through it.
void Animator::EnterState(std::size_t state, double normalizedTime, float blendDuration) {
    _state = state;
    _stateTime = normalizedTime * ClipLength();
    ResetEventCursor();
    _blendElapsed = 0;
    // A cross-fade starts from the pose the bound targets have now; before binding there is none.
    _blendDuration = _bound ? blendDuration : 0;
    if (_blendDuration > 0) {
        // Captured through the new clip's binding, before that clip writes anything, so the fade
        // starts from what its targets show now.
        _bindings[CurrentState().clip].CaptureBlendStart();
    }
    ++_stateSerial;
}

// The first event at or after the state time is the next one due.
void Animator::ResetEventCursor() {
    const std::vector<AnimationEvent>& events = CurrentClip().Events();
    _eventCursor = {};
    // Example: a looping clip of 2 s entered at 5 s is in lap 2 at 1 s. With events at 0.5 and 1.5
    // the cursor becomes lap 2, index 1, which NextEventPoint turns into 2 * 2 + 1.5 = 5.5 s.
    double timeInLap = _stateTime;
    if (IsLooping()) {
        const double lap = std::floor(_stateTime / ClipLength());
        _eventCursor.lap = static_cast<std::uint64_t>(lap);
        timeInLap -= lap * ClipLength();
    }
    // The search needs the events sorted by time. The epsilon keeps an event at the starting time
    // from being missed through rounding.
    auto first = std::lower_bound(events.begin(), events.end(), timeInLap - GameClock::TimeEpsilon,
                                  [](const AnimationEvent& e, double t) { return e.time < t; });
    _eventCursor.index = static_cast<std::size_t>(first - events.begin());
    // Nothing is left in this lap, so the first event of the next one is due. On a one-shot clip
    // the index stays at the end, which NextEventPoint reads as Never.
    if (_eventCursor.index == events.size() && IsLooping()) {
        _eventCursor = {_eventCursor.lap + 1, 0};
    }
}

// Gives the cursor's event on the scale of `_stateTime`, counted over all laps.
double Animator::NextEventPoint() const {
    const std::vector<AnimationEvent>& events = CurrentClip().Events();
    if (_eventCursor.index >= events.size()) {
        return Never;
    }
    return static_cast<double>(_eventCursor.lap) * ClipLength() + events[_eventCursor.index].time;
}

bool Animator::FireDueEvents(std::uint64_t passSerial) {
    while (NextEventPoint() <= _stateTime + GameClock::TimeEpsilon) {
        const std::vector<AnimationEvent>& events = CurrentClip().Events();
        const std::string name = events[_eventCursor.index].name;
        // The cursor moves on before the handler runs. The event is then not called twice if the
        // pass ends here, and a cursor set by the handler through Play is not overwritten.
        if (++_eventCursor.index == events.size() && IsLooping()) {
            _eventCursor = {_eventCursor.lap + 1, 0};
        }
        DispatchEvent(name);
        if (!PassGoesOn(passSerial)) {
            return false;
        }
    }
    return true;
}

void Animator::DispatchEvent(const std::string& name) {
    // Handlers may add components, so the receivers are gathered before any is called.
    std::vector<Ref<Component>> receivers;
    for (const std::unique_ptr<Component>& component : GetGameObject().Components()) {
        if (dynamic_cast<AnimationEventReceiver*>(component.get()) != nullptr) {
            receivers.emplace_back(component.get());
        }
    }
    bool handled = false;
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        // An earlier handler may have destroyed this receiver.
        if (component == nullptr) {
            continue;
        }
        // An empty function means the component does not handle this event; each receiver that
        // does is called, not just the first.
        const std::function<void()> handler =
            dynamic_cast<AnimationEventReceiver*>(component)->FindAnimationEvent(name);
        if (handler) {
            handled = true;
            ErrorReporter::GuardCall(component, fmt::format("animation event {}", name), handler);
        }
    }
    if (!handled) {
        WarnOnce("event " + name, fmt::format("animation event '{}' of state '{}' has no receiver", name,
                                              CurrentState().name));
    }
}

// Whether the pass may go on after a handler ran: not if it changed the state, or disabled, deactivated or
// destroyed the animator's object.
bool Animator::PassGoesOn(std::uint64_t passSerial) const {
    return _stateSerial == passSerial && IsActiveAndEnabled() && !GetGameObject().IsDestroyRequested();
}

// With neither an exit time nor conditions a transition is eligible at once, as all_of holds for
// an empty list.
bool Animator::IsEligible(const AnimatorController::Transition& transition) const {
    if (transition.exitTime && !ExitReached(*transition.exitTime)) {
        return false;
    }
    return std::all_of(
        transition.conditions.begin(), transition.conditions.end(),
        [&](const AnimatorController::Condition& c) { return c.rule.Holds(_values[c.parameter]); });
}

// On a loop an exit time below 1 is a point of every lap, reached from there to the lap's end.
bool Animator::ExitReached(float exitTime) const {
    const double length = ClipLength();
    if (!IsLooping() || exitTime >= 1) {
        return _stateTime + GameClock::TimeEpsilon >= exitTime * length;
    }
    // Example: length 2, exit time 0.75, state time 5.6. The lap starts at 4 and its exit point is
    // 5.5, so it is reached, and stays so until the next lap starts at 6.
    const double lapStart = std::floor((_stateTime + GameClock::TimeEpsilon) / length) * length;
    return _stateTime + GameClock::TimeEpsilon >= lapStart + exitTime * length;
}

// The point returned lies beyond the current time by more than the epsilon, so each step moves the
// clock forward. With length 2, exit time 0.75 and state time 5.6, this lap's point 5.5 is past
// and the result is 7.5.
double Animator::NextExitPoint(float exitTime) const {
    const double length = ClipLength();
    if (!IsLooping() || exitTime >= 1) {
        const double point = exitTime * length;
        return point > _stateTime + GameClock::TimeEpsilon ? point : Never;
    }
    double point = std::floor((_stateTime + GameClock::TimeEpsilon) / length) * length + exitTime * length;
    if (point <= _stateTime + GameClock::TimeEpsilon) {
        point += length;
    }
    return point;
}

// Stops at exit points whether or not the conditions hold, because an event on the way may change
// a parameter; the conditions are tested on arrival.
double Animator::NextExitPoint() const {
    double next = Never;
    for (const auto* transitions : {&_controller->AnyStateTransitions(), &CurrentState().transitions}) {
        for (const AnimatorController::Transition& transition : *transitions) {
            if (transition.exitTime) {
                next = std::min(next, NextExitPoint(*transition.exitTime));
            }
        }
    }
    return next;
}

// The first eligible transition wins. True means one was chosen, not that its target was entered:
// Take may stop halfway, so the caller asks PassGoesOn.
bool Animator::TakeEligibleTransition(std::uint64_t& passSerial) {
    for (const AnimatorController::Transition& transition : _controller->AnyStateTransitions()) {
        // Without this check an any-state transition whose condition stays true would restart its
        // own target again and again.
        if ((transition.target != _state || transition.canTransitionToSelf) && IsEligible(transition)) {
            Take(transition, passSerial);
            return true;
        }
    }
    for (const AnimatorController::Transition& transition : CurrentState().transitions) {
        if (IsEligible(transition)) {
            Take(transition, passSerial);
            return true;
        }
    }
    return false;
}

// The transition is a reference into the controller, which Advance keeps alive while components
// run.
void Animator::Take(const AnimatorController::Transition& transition, std::uint64_t& passSerial) {
    for (const AnimatorController::Condition& condition : transition.conditions) {
        // Triggers are spent before ApplyPose runs other components, so a trigger they set is
        // kept, and the indices still belong to the controller of this transition.
        if (condition.rule.mode == ConditionMode::TriggerSet) {
            _values[condition.parameter] = 0;
        }
    }
    // The state that ends leaves its pose at the point where it ends. Switching objects on or off runs their
    // components, which may change the animator themselves; then the pass ends with what they did.
    ApplyPose();
    if (PassGoesOn(passSerial)) {
        EnterState(transition.target, 0, transition.duration);
        // Adopts the pass's own change, so that only changes made by others end it.
        passSerial = _stateSerial;
    }
}

// Moves the state time on to the next event or exit point, or as far as the budget of animator seconds goes;
// returns the budget used.
double Animator::AdvanceToNextPoint(double budget) {
    // Example: speed 2, state time 1, budget 0.5 reaches 2. With an event at 1.5 the clock stops
    // there and 0.25 of the budget is used.
    const double rate = CurrentState().speed;
    const double reach = _stateTime + budget * rate;
    const double next = std::min(NextEventPoint(), NextExitPoint());
    // At speed 0 the clock stands still, but the budget is used up and a cross-fade still goes on.
    if (rate <= 0 || next >= reach) {
        _stateTime = rate > 0 ? reach : _stateTime;
        _blendElapsed += budget;
        return budget;
    }
    const double used = (next - _stateTime) / rate;
    // Assigned rather than added up, so the clock lands on the point without rounding.
    _stateTime = next;
    _blendElapsed += used;
    return used;
}

// Binds all clips at once, in the controller's order, so that a state's clip index also finds its
// binding and a transition needs no path lookup.
void Animator::EnsureBound() {
    if (_bound) {
        return;
    }
    const std::vector<AnimationClip>& clips = _controller->Clips();
    _bindings.assign(clips.size(), ClipBinding{});
    for (std::size_t i = 0; i < clips.size(); ++i) {
        _bindings[i].Bind(clips[i], GetGameObject());
    }
    _bound = true;
}

void Animator::ApplyPose() const {
    // A handler may have called Rebind during the pass; the pose is then left alone until the next
    // run binds again.
    if (!_bound) {
        return;
    }
    const double length = ClipLength();
    // At 5 s a clip of 2 s shows its pose at 1 s when looping, and its last pose when not.
    const double time = IsLooping() ? std::fmod(_stateTime, length) : std::min(_stateTime, length);
    // The weight grows from 0 to 1 over the fade: 0.1 s into one of 0.4 s it is 0.25.
    const float weight =
        _blendDuration > 0 ? static_cast<float>(std::min(1.0, _blendElapsed / _blendDuration)) : 1;
    _bindings[CurrentState().clip].Apply(CurrentClip(), static_cast<float>(time), weight);
}

// The constructor can already log a warning, before the animator belongs to an object.
std::string Animator::OwnerPath() const {
    const GameObject* owner = GetGameObjectOrNull();
    return owner != nullptr ? owner->Path() : std::string("(unattached)");
}

// Const, so that the getters can warn too. SetController empties the list, so a new controller's
// faults are logged afresh.
void Animator::WarnOnce(std::string key, std::string_view message) const {
    if (std::find(_warnings.begin(), _warnings.end(), key) != _warnings.end()) {
        return;
    }
    _warnings.push_back(std::move(key));
    Log::Warning("animator on '{}': {}", OwnerPath(), message);
}

} // namespace engine
