/*
 * Turns a charged throw into a laser beam. JudgeEffect does the whole job at the throw: it looks
 * for a charged player, hides the spear's own look, launches the spear as a fast, wide collider
 * and draws a separate beam. The spear does the hitting while the beam is just a picture, so if
 * the beam's template can't be made the laser still flies.
 */
#include "game/weapons/WeaponEffect13.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/roles/PlayerControl.h"
#include "game/roles/RoleBase.h"
#include "game/services/ResArchiveManager.h"
#include "game/weapons/WeaponSpear.h"

void WeaponEffect13::JudgeEffect() {
    PlayerControl* player = ChargedPlayer();
    WeaponSpear* spear = Spear();
    // Leaving before DoOnceAttack means a throw without a charge or a spear changes nothing on the
    // player.
    if (player == nullptr || spear == nullptr) {
        return;
    }
    SetEffect();
    // A negative result means the layer name is unknown, and the object then keeps its layer.
    if (const int layer = engine::Layers::NameToLayer(Layer); layer >= 0) {
        GetGameObject().SetLayer(layer);
    }
    player->DoOnceAttack();
    _isThrough = true;
    HideLook();
    FireLaser(*spear);
    CreateBeam();
    engine::Destroy(&GetGameObject(), FlightSeconds);
    LogFired();
}

PlayerControl* WeaponEffect13::ChargedPlayer() const {
    RoleBase* thrower = Thrower();
    auto* player = thrower != nullptr ? dynamic_cast<PlayerControl*>(thrower->Control()) : nullptr;
    return player != nullptr && player->IsTriggerEffect13 ? player : nullptr;
}

// The weapon's own picture and trail go: the beam is drawn instead.
void WeaponEffect13::HideLook() {
    // The template's child order matters: child 0 must hold the sprite and child 1 the trail.
    // Whichever is missing is skipped.
    if (engine::GameObject* look = GetGameObject().GetChild(0)) {
        if (auto* sprite = look->GetComponent<engine::SpriteRenderer>()) {
            sprite->SetEnabled(false);
        }
    }
    if (engine::GameObject* trail = GetGameObject().GetChild(1)) {
        if (auto* renderer = trail->GetComponent<engine::TrailRenderer>()) {
            renderer->SetEnabled(false);
        }
    }
}

void WeaponEffect13::FireLaser(WeaponSpear& spear) {
    spear.SetDefaultGS(0);
    engine::Rigidbody2D* body = spear.Body();
    if (body != nullptr) {
        body->SetGravityScale(0);
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        const float radians = GetTransform().LocalEulerZ() * engine::Mathf::Deg2Rad;
        // Set last, after the body type has gone to Kinematic and back, so the switches can't
        // disturb it. A local angle of 90 degrees sends the spear straight up.
        body->SetVelocity(engine::Vec2{std::cos(radians), std::sin(radians)} * LaserSpeed);
    }
    if (auto* box = GetGameObject().GetComponent<engine::BoxCollider2D>()) {
        // With the offset of -750 the box reaches from x = -1500 to 0 and from y = -65 to 65 in
        // local units, trailing behind the spear's origin.
        box->SetSize(ColliderSize);
        box->SetOffset(ColliderOffset);
    }
}

// Drawn where the weapon leaves, along its flight; the beam fades and goes by itself.
void WeaponEffect13::CreateBeam() {
    ResArchiveManager* archive = ResArchiveManager::Instance();
    engine::GameObject* beam =
        archive != nullptr ? archive->InstantiateTemplate(BeamTemplate, GetGameObject().Parent()) : nullptr;
    if (beam == nullptr) {
        return;
    }
    // The beam shares the spear's parent, so local values can be copied as they are. Being no
    // child of the spear, it isn't carried along by the flight.
    beam->GetTransform().SetLocalPosition(GetTransform().LocalPosition());
    beam->GetTransform().SetLocalEulerZ(GetTransform().LocalEulerZ());
}
