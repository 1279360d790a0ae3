#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class NextAttackControl;
#include "game/roles/RoleBase.h"

// The teleport of the flickering fire mage, on its flicker area: after each attack the mage vanishes in a
// flicker, and half a second later appears on another free column, where its controller starts the next
// attack. A mage without an active flicker area attacks again at once.
class FlickerControl : public engine::Component {
public:
    static constexpr double FlickerDelaySeconds = 1;
    static constexpr double AppearDelaySeconds = 0.5;
    // Local height the mage waits at between vanishing and reappearing: far out of sight.
    static constexpr float HiddenY = 10000;

    engine::Ref<RoleBase> Role;

    void StartFlicker();

    void Start() override;

private:
    void Flicker();
    void Reappear();
    bool IsRoleDead() const;
    NextAttackControl* Control() const;

    engine::Ref<engine::GameObject> _enemyTrans;
};
