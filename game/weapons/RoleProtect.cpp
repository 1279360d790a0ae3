/*
 * Binds a shield to a character and breaks it on the first foreign projectile or on that
 * character's death. Create instantiates the template and calls Init; after that Update and
 * OnTriggerEnter both end in DestroyThis. That method raises _isBroken once and leaves the
 * colliders and the removal to virtual methods.
 */
#include "game/weapons/RoleProtect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/roles/RoleBase.h"
#include "game/roles/Tags.h"
#include "game/services/ResArchiveManager.h"
#include "game/weapons/WeaponBase.h"

RoleProtect* RoleProtect::Create(const char* templateName, RoleBase& role, engine::Vec3 localPosition) {
    ResArchiveManager* archive = ResArchiveManager::Instance();
    engine::GameObject* obj =
        archive != nullptr ? archive->InstantiateTemplate(templateName, &role.GetGameObject()) : nullptr;
    if (obj == nullptr) {
        return nullptr;
    }
    auto* protect = obj->GetComponent<RoleProtect>();
    if (protect == nullptr) {
        engine::Log::Error("the shield {} has no RoleProtect", templateName);
        // The object already hangs on the character, so it is removed here and not left behind as
        // a child nobody controls.
        engine::Destroy(obj);
        return nullptr;
    }
    obj->GetTransform().SetLocalPosition(localPosition);
    protect->Init(&role);
    return protect;
}

void RoleProtect::Init(RoleBase* role) {
    _role = role;
}

void RoleProtect::Update() {
    RoleBase* role = _role.Get();
    if (role == nullptr || role->IsDead) {
        DestroyThis();
    }
}

void RoleProtect::OnTriggerEnter(engine::Collider2D& other) {
    if (_isBroken || other.CompareTag(Tags::WeaponBubble)) {
        return;
    }
    engine::GameObject* projectile = ProjectileOf(other);
    if (projectile == nullptr || IsOwnWeapon(*projectile)) {
        return;
    }
    // Broken first: a second projectile met in the same step finds the shield gone and flies on.
    DestroyThis();
    engine::Destroy(projectile);
}

void RoleProtect::DestroyThis() {
    // Update calls this every frame while the character is dead; the guard keeps RemoveBroken from
    // running again.
    if (_isBroken) {
        return;
    }
    _isBroken = true;
    DisableColliders();
    if (engine::Animator* anim = Anim.Get()) {
        anim->SetTrigger("Break");
    }
    RemoveBroken();
}

void RoleProtect::DisableColliders() {
    for (engine::Collider2D* collider : GetGameObject().GetComponents<engine::Collider2D>()) {
        collider->SetEnabled(false);
    }
}

engine::GameObject* RoleProtect::ProjectileOf(engine::Collider2D& collider) {
    engine::Rigidbody2D* body = collider.AttachedRigidbody();
    // The collider may sit on a child, so the object that owns the body is the one judged and
    // destroyed.
    engine::GameObject& object = body != nullptr ? body->GetGameObject() : collider.GetGameObject();
    if (object.GetComponent<WeaponBase>() != nullptr || collider.CompareTag(Tags::Fireball)) {
        return &object;
    }
    return nullptr;
}

bool RoleProtect::IsOwnWeapon(engine::GameObject& projectile) const {
    const WeaponBase* weapon = projectile.GetComponent<WeaponBase>();
    // A weapon without a thrower counts as foreign and is stopped. The null test matters: if the
    // character were gone too, two nulls would compare equal and let it pass.
    return weapon != nullptr && weapon->Role() != nullptr && weapon->Role() == _role.Get();
}
