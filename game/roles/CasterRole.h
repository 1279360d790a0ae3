#pragma once

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/roles/RoleBase.h"

// The body of the player and of the throwing enemies (Caster, Grenader, Headless, Paraboy, Axeman,
// Fisherman): it turns its upper body to aim and throws the weapon in its hand. The player's throw is held
// as a pending throw from the release of the aim to the throw animation's release frame ("DelayAttack"),
// where it leaves the hand with the aim of the moment of release; an enemy's leaves at once.
class CasterRole : public RoleBase {
public:
    static constexpr float EnemyHideWeaponDelay = 0.05f;
    static constexpr float EnemyShowWeaponDelay = 0.5f;

    // The part that turns when aiming.
    engine::Ref<engine::GameObject> UpperTrans;
    // The player's equipped weapon.
    int WeaponId = 1;

    // A throw readied at the release of the aim and launched at the throw animation's release frame.
    struct PendingThrow {
        float force = 0;
        bool isPlayer = true;
        // The held weapon's world pose at the release: the throw keeps the aim of that moment.
        engine::Vec3 position;
        float eulerZ = 0;
        int weaponId = 1;
    };

    // The player's angle limits for a weapon family: tag 1 (-40, 48), tag 2 (-100, -20), any other
    // (-78, 10). Marks the role as the player's.
    void SetMinMaxEulerAngle(int tag);
    void SetUpperBodyAngle(float angle) override;
    // The player's throw waits for the release frame (ReadyPlayerThrow); an enemy's leaves at once.
    void Attack(bool isPlayer, float force) override;
    // Readies the player's throw with the held weapon's pose now; a throw already waiting is replaced.
    void ReadyPlayerThrow(float force);
    void ShowWeapon();
    // The throw animation's release frame: the pending throw, if any, leaves the hand.
    void DelayAttack();

    const std::optional<PendingThrow>& Pending() const { return _pendingThrow; }
    engine::GameObject* LaunchMarker() const { return _trans2.Get(); }

    CasterRole();
    void Awake() override;

private:
    void ThrowEnemyWeapon(float force);
    void DelayHideWeapon();
    // The object the pending throw leaves from, made on the first throw.
    engine::GameObject& Marker();

    std::optional<PendingThrow> _pendingThrow;
    engine::Ref<engine::GameObject> _trans;
    engine::Ref<engine::GameObject> _trans2;
};
