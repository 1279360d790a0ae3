#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

#include "game/roles/RoleBase.h"

// A shield a mage puts around one character (the bubble, the tomb). It stops exactly one foreign projectile:
// that projectile is destroyed and the shield breaks. The protected character's own weapons pass, and a
// contact with anything that is not a projectile (a ragdoll part, an apple, a floor piece) changes nothing.
// It also breaks once its character is gone or dead. A broken shield ignores every contact.
class RoleProtect : public engine::Component {
public:
    engine::Ref<engine::Animator> Anim;

    virtual void Init(RoleBase* role);
    // Breaks the shield: its collider stops at once, "Break" plays, and the subclass takes it away. Once.
    void DestroyThis();
    bool IsBroken() const { return _isBroken; }
    RoleBase* ProtectedRole() const { return _role.Get(); }

    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;

protected:
    RoleProtect() = default;

    // Makes the shield's template a child of the character at a local position and binds it to the
    // character; null (logged) when the template or its shield is missing.
    static RoleProtect* Create(const char* templateName, RoleBase& role, engine::Vec3 localPosition);

    // Takes the broken shield off the field, each kind in its own time.
    virtual void RemoveBroken() = 0;
    // Stops every collider the shield's contacts come through.
    virtual void DisableColliders();

private:
    // The projectile object behind a collider: the object of its body (or its own) when that carries a
    // WeaponBase, or the dragon's fireball, which is tagged as a fireball but is no WeaponBase; else null.
    static engine::GameObject* ProjectileOf(engine::Collider2D& collider);
    bool IsOwnWeapon(engine::GameObject& projectile) const;

    engine::Ref<RoleBase> _role;
    bool _isBroken = false;
};
