/*
 * Turns trigger contacts on the horse into strikes and passes them to BowRiderControl::HorseHit. A
 * contact counts only if it belongs to a projectile that the rider did not throw and that is not
 * yet in the list.
 */
#include "game/roles/BowRiderHorse.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "game/roles/BowRiderControl.h"
#include "game/roles/Projectile.h"
#include "game/roles/RoleBase.h"

void BowRiderHorse::OnTriggerEnter(engine::Collider2D& other) {
    const Projectile* projectile = other.GetGameObject().GetComponentInParent<Projectile>();
    if (projectile == nullptr || projectile->Thrower() == Role.Get() || !BowRiderContrl) {
        return;
    }
    engine::GameObject* weapon = &projectile->GetGameObject();
    // One projectile can enter the trigger more than once, so those already counted are remembered
    // by their object.
    if (std::any_of(_weaponList.begin(), _weaponList.end(),
                    [weapon](const engine::Ref<engine::GameObject>& counted) { return counted == weapon; })) {
        return;
    }
    _weaponList.emplace_back(weapon);
    --_count;
    // The first strike leaves 1 and only pauses the ride; the second leaves 0 and ends it. Later
    // ones go below zero and are ignored by HorseHit, which acts on the horse's death once.
    BowRiderContrl->HorseHit(_count <= 0);
}
