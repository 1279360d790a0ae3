#pragma once

#include "game/roles/RoleFixture.h"
#include "game/roles/SwordmanControl.h"
#include "game/roles/SwordmanRole.h"

namespace rolestest {

// Sword bearers of the shipped templates, on their own, entering at x = 0 with the striking line at -590.
class MeleeFixture : public RoleFixture {
protected:
    // The last one made is role.
    template <typename Control = SwordmanControl> Control& Make(const char* name = "EnemySwordman") {
        engine::GameObject* enemy = Instantiate(name);
        role = enemy->GetComponent<SwordmanRole>();
        auto* found = enemy->GetComponent<Control>();
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    float X() const { return role->GetTransform().LocalPosition().x; }
    // Local x travelled over seconds of game time.
    float Travel(double seconds) {
        const float before = X();
        RunGameSeconds(seconds);
        return X() - before;
    }

    SwordmanRole* role = nullptr;
};

} // namespace rolestest
