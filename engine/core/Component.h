#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class Collider2D;
class GameObject;
class Transform;

// Behaviour attached to a scene object. The engine calls the lifecycle operations:
//   Awake       once, when the component is created on (or its object first becomes) an active object
//   OnEnable    whenever it becomes active and enabled; OnDisable when it stops being so
//   Start       once, before its first Update
//   Update, LateUpdate   every frame while active and enabled
//   OnDestroy   once, when it or its object is destroyed (only if Awake ran)
// Contact callbacks arrive after the physics step, never inside it.
// An override of Update or LateUpdate must not call the base version: the base one tells the scene that the
// class has no such callback, and the scene stops calling it for this component.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    GameObject* GetGameObjectOrNull() const { return _gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Routines and delayed calls of this component; they stop when its object is deactivated and die with
    // the component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    void Invoke(std::string name, double delaySeconds, std::function<void()> call);
    void InvokeRealtime(std::string name, double delaySeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() { _hasUpdate = false; }
    virtual void LateUpdate() { _hasLateUpdate = false; }
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnTriggerExit(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter(Collider2D& /*other*/) {}
    virtual void OnCollisionExit(Collider2D& /*other*/) {}

private:
    friend class GameObject;
    friend class Scene;

    // Engine-side transitions; each guards the callback it makes.
    void EngineAwake();
    void EngineEnable();
    void EngineDisable();
    void EngineStart();
    void EngineDestroy();
    void StopTimedWork();

    GameObject* _gameObject = nullptr;
    // Order of creation in the scene; the per-frame passes call components in this order.
    std::uint64_t _serial = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;
    bool _started = false;
    bool _destroyed = false;
    bool _destroyRequested = false;
    // Cleared by the base callbacks, i.e. the first time it turns out the class does not override them.
    bool _hasUpdate = true;
    bool _hasLateUpdate = true;
};

} // namespace engine
