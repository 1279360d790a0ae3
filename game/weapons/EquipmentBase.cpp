/*
 * Makes worn items from templates, keeps their hit count and sends them flying when they break.
 * Make attaches the item under an anchor, sets its layer and gives it its hits. A subclass's
 * HitFly counts these down and finally calls BreakLoose, which takes the piece off the wearer,
 * gives it a dynamic body and schedules its destruction.
 */
#include "game/weapons/EquipmentBase.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/roles/RoleBase.h"
#include "game/roles/RoleFeedback.h"

namespace {

void SetLayerInTree(engine::GameObject& obj, int layer) {
    obj.SetLayer(layer);
    for (engine::GameObject* child : obj.Children()) {
        SetLayerInTree(*child, layer);
    }
}

} // namespace

EquipmentBase* EquipmentBase::Make(const engine::Template* source, engine::GameObject* anchor, int hits,
                                   bool isPlayer, const char* layer) {
    if (source == nullptr || anchor == nullptr) {
        engine::Log::Warning("equipment: no {} to make an item on",
                             source == nullptr ? "template" : "anchor");
        return nullptr;
    }
    engine::GameObject* obj = source->Instantiate(anchor->GetScene(), anchor);
    auto* item = obj->GetComponent<EquipmentBase>();
    if (item == nullptr) {
        engine::Log::Warning("equipment: template {} carries no item", obj->Name());
        // The instance already hangs on the anchor, so without this a useless object would stay on
        // the skeleton.
        engine::Destroy(obj);
        return nullptr;
    }
    SetLayerInTree(*obj, engine::Layers::NameToLayer(layer));
    // A virtual call: a Helmet also switches the head's collider here, which it finds through its
    // parents, so the item must already hang on its anchor.
    item->SetHitCount(hits, isPlayer);
    return item;
}

void EquipmentBase::SetHitCount(int count, bool isPlayer) {
    _hitCount = count;
    _isPlayer = isPlayer;
}

void EquipmentBase::Start() {
    // An item that was given no count takes one hit and is not the player's; a count already set
    // is kept.
    if (_hitCount == UnsetHitCount) {
        SetHitCount(1, false);
    }
}

RoleBase* EquipmentBase::Owner() const {
    return GetGameObject().GetComponentInParent<RoleBase>();
}

engine::Collider2D* EquipmentBase::OwnCollider() const {
    return GetGameObject().GetComponent<engine::Collider2D>();
}

void EquipmentBase::SetColliderEnabled(bool enabled) {
    if (engine::Collider2D* collider = OwnCollider()) {
        collider->SetEnabled(enabled);
    }
}

void EquipmentBase::ShakeCamera() {
    RoleFeedback::Current().CameraShake(false);
}

void EquipmentBase::BreakLoose(engine::Vec2 force, float torque, const char* holderName) {
    // The piece lives on for FlyLifetime, so this mark is what tells a holder that still refers to
    // it that it is no longer worn.
    _isDestroy = true;
    SetColliderEnabled(false);
    // Takes the item out from under its wearer; whatever needs Owner() or the attachment point has
    // to run before this.
    engine::GameObject& flying = FlyingObject(holderName);
    auto* body = flying.GetComponent<engine::Rigidbody2D>();
    if (body == nullptr) {
        body = flying.AddComponent<engine::Rigidbody2D>();
    }
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetSimulated(true);
    body->SetMass(FlyMass);
    body->SetGravityScale(FlyGravityScale);
    body->AddForce(force);
    body->AddTorque(torque);
    engine::Destroy(&flying, FlyLifetime);
}

engine::GameObject& EquipmentBase::FlyingObject(const char* holderName) {
    engine::GameObject& item = GetGameObject();
    engine::GameObject* container = CharacterContainer();
    // Without a holder name the item itself flies, and its own body takes the forces.
    if (holderName == nullptr) {
        item.SetParent(container);
        return item;
    }
    engine::GameObject* holder = item.GetScene().CreateObject(holderName, container);
    holder->GetTransform().SetPosition(item.GetTransform().Position());
    holder->GetTransform().SetEulerZ(0);
    holder->GetTransform().SetLocalScale({1, 1, 1});
    item.SetParent(holder);
    // The holder carries the flight; the item's own body would only follow it.
    if (auto* own = item.GetComponent<engine::Rigidbody2D>()) {
        own->SetSimulated(false);
    }
    return *holder;
}

// Where the fighters stand, so that a flying piece moves and is drawn as they are.
engine::GameObject* EquipmentBase::CharacterContainer() const {
    const RoleBase* owner = Owner();
    // With no role above it, the item stands in for the character and the container is its own
    // parent.
    const engine::GameObject* character = owner != nullptr ? &owner->GetGameObject() : &GetGameObject();
    return character->Parent();
}
