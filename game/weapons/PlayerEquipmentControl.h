#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/weapons/HandPlacementTable.h"

namespace engine {
class Template;
}

class EquipmentBase;
class Helmet;
class NeZhaFaceControl;

// Puts the player's weapon, helmet and shield on the skeleton: the weapon's look in the hand at its
// placement, the catalogue's helmet with its protection, the shield with its hits.
class PlayerEquipmentControl : public engine::Component {
public:
    static constexpr const char* ItemLayer = "Player";
    // The held weapon's child under which its look is made, when it has one.
    static constexpr const char* LookNode = "Look";
    // A melee blow on the shield: from the upper right, as a sword swung at the player.
    static constexpr engine::Vec2 MeleeBlow{-1000, -1000};

    // Attachment points on the skeleton, from the template.
    engine::Ref<engine::GameObject> WeaponTrans;
    engine::Ref<engine::GameObject> HelmetTrans;
    engine::Ref<engine::GameObject> ShieldTrans;
    // Optional: the face that changes with a helmet.
    engine::Ref<NeZhaFaceControl> NeZhaFaceContrl;

    void ChangeWeapon(int id);
    // 0 or less takes the helmet off.
    void ChangeHelmet(int id);
    // 0 or less takes the shield off.
    void ChangeShield(int id);
    bool IsHasShield() const;
    void HitShield();
    // The charged look (first child hidden, second shown) or the plain one.
    void ShowOrHideEffect(bool isVisible);

    Helmet* CurrentHelmet() const;
    EquipmentBase* CurrentShield() const;
    engine::GameObject* ShownWeapon() const { return _weaponObj.Get(); }

    void Awake() override;

private:
    engine::GameObject* LookParent() const;
    void TakeOffHelmet();
    EquipmentBase* PutOn(const char* what, int id, const engine::Template* source, int catalogueHits,
                         engine::GameObject* anchor);

    HandPlacementTable _placements;
    engine::Ref<engine::GameObject> _weaponObj;
    engine::Ref<Helmet> _curHelmet;
    engine::Ref<EquipmentBase> _curShield;
};
