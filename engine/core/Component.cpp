/*
 * Moves a component through its lifecycle and forwards its timed work to the running engine's
 * schedulers, with the component as owner. Each transition sets its flag before it makes the
 * guarded callback, so a repeated or nested request finds the flag changed and returns.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}
const std::string& Component::Name() const {
    return _gameObject->Name();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject != nullptr && _gameObject->ActiveInHierarchy();
}

// The flag is stored even while the object is inactive, but callbacks run only on an active one.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (_gameObject == nullptr || !_gameObject->ActiveInHierarchy() || _destroyed) {
        return;
    }
    if (enabled) {
        EngineEnable();
    } else {
        EngineDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_gameObject == nullptr || !_gameObject->ActiveInHierarchy() || _destroyed) {
        // A routine cannot start on an inactive object; engines refuse the same way.
        Log::Warning("routine not started: '{}' is inactive",
                     _gameObject != nullptr ? Name() : std::string("?"));
        return {};
    }
    return Engine::Get().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Get().Routines().Stop(handle);
}
void Component::StopAllRoutines() {
    Engine::Get().Routines().StopAll(*this);
}

void Component::Invoke(std::string name, double delaySeconds, std::function<void()> call) {
    Engine::Get().DelayedCalls().Invoke(*this, std::move(name), delaySeconds, std::move(call));
}

// The trailing true makes the scheduler measure the delay on the clock's real time instead of its
// game time.
void Component::InvokeRealtime(std::string name, double delaySeconds, std::function<void()> call) {
    Engine::Get().DelayedCalls().Invoke(*this, std::move(name), delaySeconds, std::move(call), true);
}

void Component::CancelInvoke(std::string_view name) {
    Engine::Get().DelayedCalls().Cancel(*this, name);
}
void Component::CancelInvoke() {
    Engine::Get().DelayedCalls().CancelAll(*this);
}

bool Component::IsInvoking(std::string_view name) const {
    return Engine::Get().DelayedCalls().IsPending(*this, name);
}

void Component::EngineAwake() {
    if (_awoken) {
        return;
    }
    // Set before the callback, so an Awake that throws is not tried again.
    _awoken = true;
    ErrorReporter::GuardCall(this, "Awake", [this] { Awake(); });
}

void Component::EngineEnable() {
    if (_enabledCalled || _destroyed) {
        return;
    }
    _enabledCalled = true;
    // A component that has already started is not reported again when it is re-enabled.
    if (!_started) {
        _gameObject->GetScene().NoteStartable();
    }
    ErrorReporter::GuardCall(this, "OnEnable", [this] { OnEnable(); });
}

void Component::EngineDisable() {
    // Pairs each OnDisable with an earlier OnEnable: a component that was never enabled gets
    // neither.
    if (!_enabledCalled) {
        return;
    }
    _enabledCalled = false;
    ErrorReporter::GuardCall(this, "OnDisable", [this] { OnDisable(); });
}

void Component::EngineStart() {
    if (_started) {
        return;
    }
    _started = true;
    ErrorReporter::GuardCall(this, "Start", [this] { Start(); });
}

void Component::EngineDestroy() {
    if (_destroyed) {
        return;
    }
    // Must precede _destroyed, so that OnDisable still runs on a component not yet marked
    // destroyed. Once the mark is set, EngineEnable refuses to enable it again.
    EngineDisable();
    _destroyed = true;
    StopTimedWork();
    if (_awoken) {
        ErrorReporter::GuardCall(this, "OnDestroy", [this] { OnDestroy(); });
    }
    // Invoke does not look at _destroyed, so OnDestroy may have queued new delayed calls; this
    // second sweep removes them.
    StopTimedWork();
}

void Component::StopTimedWork() {
    // TryGet, because Get throws when no engine is running, and a component can be destroyed then
    // too.
    if (Engine* engine = Engine::TryGet()) {
        engine->Routines().StopAll(*this);
        engine->DelayedCalls().CancelAll(*this);
    }
}

} // namespace engine
