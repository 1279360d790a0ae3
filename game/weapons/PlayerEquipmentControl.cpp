/*
 * Swaps the player's weapon look, helmet and shield by id, removing the old item before making the
 * new one. Weapons are bare looks placed by the hand placement table, while helmets and shields go
 * through PutOn, which settles the hit count and calls EquipmentBase::Make. An item that has
 * broken off is left to finish its flight: IsDestroy separates it from one still worn. Awake has
 * to load the placements before a weapon change can pose the hand.
 */
#include "game/weapons/PlayerEquipmentControl.h"

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/data/EquipmentDataManager.h"
#include "game/data/EquipmentResManager.h"
#include "game/effects/EffectManager.h"
#include "game/roles/NeZhaFaceControl.h"
#include "game/weapons/Helmet.h"

void PlayerEquipmentControl::Awake() {
    _placements = HandPlacementTable::Load();
}

Helmet* PlayerEquipmentControl::CurrentHelmet() const {
    return _curHelmet.Get();
}

EquipmentBase* PlayerEquipmentControl::CurrentShield() const {
    return _curShield.Get();
}

// Null means there is no hand to hold a weapon; ChangeWeapon then stops after removing the old
// look.
engine::GameObject* PlayerEquipmentControl::LookParent() const {
    if (!WeaponTrans) {
        return nullptr;
    }
    engine::GameObject* look = WeaponTrans->FindChild(LookNode);
    return look != nullptr ? look : WeaponTrans.Get();
}

void PlayerEquipmentControl::ChangeWeapon(int id) {
    if (_weaponObj) {
        engine::Destroy(_weaponObj.Get());
        // Cleared at once, so that when no new look can be made ShownWeapon gives null and
        // ShowOrHideEffect does nothing.
        _weaponObj.Reset();
    }
    engine::GameObject* parent = LookParent();
    if (parent == nullptr) {
        return;
    }
    if (std::optional<HandPlacementTable::Placement> placement = _placements.Find(id)) {
        // The hand's node is moved, not the look, so the look made under it below takes the pose
        // along.
        WeaponTrans->GetTransform().SetLocalPosition({placement->X, placement->Y, 0});
        WeaponTrans->GetTransform().SetLocalEulerZ(placement->ZRotation);
    } else {
        engine::Log::Warning("{}: no hand placement for weapon {}; the hand keeps its pose",
                             GetGameObject().Name(), id);
    }
    if (const engine::Template* show = EquipmentResManager::Instance().GetWeaponShow(id)) {
        _weaponObj = show->Instantiate(GetGameObject().GetScene(), parent);
    }
}

void PlayerEquipmentControl::ShowOrHideEffect(bool isVisible) {
    if (!_weaponObj) {
        return;
    }
    const std::vector<engine::GameObject*>& looks = _weaponObj->Children();
    // Each index has its own size check, so a look with one child or none is not read past its
    // end.
    if (!looks.empty()) {
        looks[0]->SetActive(!isVisible);
    }
    if (looks.size() > 1) {
        looks[1]->SetActive(isVisible);
    }
}

void PlayerEquipmentControl::ChangeHelmet(int id) {
    // Has to precede PutOn: taking off the old helmet turns the head's collider on, and the new
    // helmet's SetHitCount turns it off again. In the other order the head would stay exposed
    // under the new helmet.
    TakeOffHelmet();
    if (NeZhaFaceContrl) {
        // The face lets go of the old helmet even when no new one follows.
        NeZhaFaceContrl->SetHelmet(nullptr);
    }
    if (id <= 0) {
        return;
    }
    const HelmetConfigData* config = EquipmentDataManager::Instance().GetHelmetConfigData(id);
    // An id without a config entry passes 0 hits, which PutOn raises to 1.
    auto* helmet =
        dynamic_cast<Helmet*>(PutOn("helmet", id, EquipmentResManager::Instance().GetHelmet(id),
                                    config != nullptr ? config->ProtectCount : 0, HelmetTrans.Get()));
    _curHelmet = helmet;
    if (helmet != nullptr && NeZhaFaceContrl) {
        NeZhaFaceContrl->SetHelmet(helmet);
    }
}

// A flying helmet finishes its flight; a worn one goes, and the head it covered can be hit again.
void PlayerEquipmentControl::TakeOffHelmet() {
    if (_curHelmet && !_curHelmet->IsDestroy()) {
        // Done while the helmet is still on its attachment point, since the head is looked up
        // through its parents.
        _curHelmet->UncoverHead();
        engine::Destroy(&_curHelmet->GetGameObject());
    }
    _curHelmet.Reset();
}

void PlayerEquipmentControl::ChangeShield(int id) {
    // A shield already knocked off is only forgotten here; BreakLoose has set its own end.
    if (IsHasShield()) {
        engine::Destroy(&_curShield->GetGameObject());
    }
    _curShield.Reset();
    if (id <= 0) {
        return;
    }
    const ShieldConfigData* config = EquipmentDataManager::Instance().GetShieldConfigData(id);
    _curShield = PutOn("shield", id, EquipmentResManager::Instance().GetShield(id),
                       config != nullptr ? config->BraveHits : 0, ShieldTrans.Get());
}

bool PlayerEquipmentControl::IsHasShield() const {
    // Both tests are needed: the reference still holds while a broken shield is in flight.
    return _curShield && !_curShield->IsDestroy();
}

void PlayerEquipmentControl::HitShield() {
    if (!IsHasShield()) {
        return;
    }
    // Read before the blow, which may knock the shield off its anchor; the spark belongs where it
    // was struck.
    engine::Vec3 at = _curShield->GetTransform().Position();
    _curShield->HitFly(MeleeBlow);
    EffectManager::Instance().CreateHitSpark(at);
}

// A saved id the catalogue does not have puts nothing on; a count of hits that a damaged table made 0 or less
// (an item that would never hold) is taken as 1.
EquipmentBase* PlayerEquipmentControl::PutOn(const char* what, int id, const engine::Template* source,
                                             int catalogueHits, engine::GameObject* anchor) {
    if (source == nullptr) {
        engine::Log::Warning("{}: the catalogue has no {} {}; none is worn", GetGameObject().Name(), what,
                             id);
        return nullptr;
    }
    int hits = catalogueHits;
    if (hits < 1) {
        engine::Log::Warning("{} {}: {} hits is not a count of hits; it takes 1", what, id, hits);
        hits = 1;
    }
    // The true marks the item as the player's, which in Helmet::HitFly selects the player's force
    // and skips the stun.
    return EquipmentBase::Make(source, anchor, hits, true, ItemLayer);
}
