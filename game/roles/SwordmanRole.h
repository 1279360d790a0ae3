#pragma once

#include "engine/core/Ref.h"
#include "game/roles/RoleBase.h"

class SwordmanAttack;

// The body of every sword-bearing enemy (swordsmen and their shield, guard and gold variants, the wolfman,
// the zombie). It neither aims nor throws: its swing animation calls "StartAttack" at the moment the blade
// can cut, which arms the blade for one hit. Dead, the blade cuts no more.
class SwordmanRole : public RoleBase {
public:
    SwordmanRole();

    void SetUpperBodyAngle(float /*angle*/) override {}
    void Attack(bool /*isPlayer*/, float /*force*/) override {}
    void SetStatus(bool isDead) override;
    // The swing's cutting moment: the blade's collider comes on and allows one hit.
    void StartAttack();
    // The blade among the children; null for a body without one.
    SwordmanAttack* Blade() const;

    void Awake() override;

private:
    engine::Ref<SwordmanAttack> _swordmanAttack;
};
