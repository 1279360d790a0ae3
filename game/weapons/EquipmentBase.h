#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {
class Collider2D;
class GameObject;
class Template;
} // namespace engine

class RoleBase;

// Base of the helmets, shields and hoops worn in battle: each absorbs a number of hits, and the projectiles
// that meet one call HitFly. A broken item flies off as a dynamic body, spinning, and is gone 5 s later.
// An item nobody gave a count takes one hit, as an enemy's.
class EquipmentBase : public engine::Component {
public:
    using Callback = std::function<void()>;
    using IntCallback = std::function<void(int)>;
    using BoolCallback = std::function<void(bool)>;

    static constexpr int UnsetHitCount = -1;
    static constexpr double FlyLifetime = 5.0;
    // Ordinary gravity: with the shoves below, a broken item pops up by about a head's height and tumbles
    // away in under a second, slow enough for a player to follow it.
    static constexpr float FlyGravityScale = 1.0f;
    // The flying piece's mass, set on its body whether or not a collider is left to shape it.
    static constexpr float FlyMass = 1.0f;

    virtual void SetCallback(Callback callback) { _callback = std::move(callback); }
    virtual void SetCallback(IntCallback callback) { _intCallback = std::move(callback); }
    virtual void SetCallback(BoolCallback callback) { _boolCallback = std::move(callback); }
    virtual void SetHitCount(int count, bool isPlayer);
    // direct: the velocity of what hit the item, or a fixed blow.
    virtual void HitFly(engine::Vec2 /*direct*/) {}

    // The item of source worn on anchor with hits to absorb, its whole tree on the layer named; null (and a
    // log line naming the wearer) when the template or the anchor is missing or the template is no item.
    static EquipmentBase* Make(const engine::Template* source, engine::GameObject* anchor, int hits,
                               bool isPlayer, const char* layer);

    // Broken, flying off or otherwise out of action.
    bool IsDestroy() const { return _isDestroy; }
    int HitCount() const { return _hitCount; }
    bool IsPlayer() const { return _isPlayer; }

    void Start() override;

protected:
    // The character wearing the item, or null.
    RoleBase* Owner() const;
    // The item's own collider.
    engine::Collider2D* OwnCollider() const;
    void SetColliderEnabled(bool enabled);
    // Out of action for good: the item leaves the skeleton with its collider off and flies, pushed by force
    // for one step and spun by torque, and is gone 5 s later. With a holderName it goes into a new object of
    // that name, made where it is with no turn and unit scale, which flies instead.
    void BreakLoose(engine::Vec2 force, float torque, const char* holderName = nullptr);
    static void ShakeCamera();

    bool _isPlayer = false;
    int _hitCount = UnsetHitCount;
    bool _isDestroy = false;
    Callback _callback;
    IntCallback _intCallback;
    BoolCallback _boolCallback;

private:
    engine::GameObject& FlyingObject(const char* holderName);
    engine::GameObject* CharacterContainer() const;
};
