#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/roles/RoleBase.h"

// The body of the player and of the throwing enemies (Caster, Grenader, Headless, Paraboy, Axeman,
// Fisherman): it turns its upper body to aim and throws the weapon in its hand. The player's throw leaves
// the hand at the throw animation's release frame ("DelayAttack") with the aim of the moment of release;
// an enemy's leaves at once.
class CasterRole : public RoleBase {
public:
    static constexpr float EnemyHideWeaponDelay = 0.05f;
    static constexpr float EnemyShowWeaponDelay = 0.5f;
    // The weapon that stays in the hand when thrown.
    static constexpr int WeaponKeptInHand = 15;

    // The part that turns when aiming.
    engine::Ref<engine::GameObject> UpperTrans;
    // The player's equipped weapon.
    int WeaponId = 1;

    // The player's angle limits for a weapon family: tag 1 (-40, 48), tag 2 (-100, -20), any other
    // (-78, 10). Marks the role as the player's.
    void SetMinMaxEulerAngle(int tag);
    void SetUpperBodyAngle(float angle) override;
    void Attack(bool isPlayer, float force) override;
    void ShowWeapon();
    // The throw animation's release frame: the player's weapon leaves the hand.
    void DelayAttack();

    engine::GameObject* LaunchMarker() const { return _trans2.Get(); }

    CasterRole();
    void Awake() override;

private:
    void RememberPlayerThrow(float force);
    void ThrowEnemyWeapon(float force);
    void DelayHideWeapon();

    bool _isPlayer = false;
    float _force = 0;
    engine::Ref<engine::GameObject> _trans;
    engine::Ref<engine::GameObject> _trans2;
};
