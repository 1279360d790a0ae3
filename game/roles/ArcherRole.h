#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/roles/RoleBase.h"

namespace engine {
class LineRenderer;
}

// The body of the archers and bow riders: the upper body turns with bow and arrow held in front at
// shoulder height, the drawing hand pulls the string (point 1 of the bow's line) back. The held arrow is
// the role's weapon; at death the bow and the arrow fall from the hands that held them.
class ArcherRole : public RoleBase {
public:
    static constexpr float MinAngle = -45;
    static constexpr float MaxAngle = 45;
    // The parts of the rig: the bow goes down with body 3, the arrow with body 5.
    static constexpr std::size_t BowArmIndex = 3;
    static constexpr std::size_t ArrowArmIndex = 5;

    engine::Ref<engine::GameObject> UpperTrans;
    // The drawing hand and the bow hand.
    engine::Ref<engine::GameObject> ArmTrans;
    engine::Ref<engine::GameObject> ArmTrans2;
    engine::Ref<engine::LineRenderer> BowLine;
    engine::Ref<engine::GameObject> FootTrans;
    engine::Ref<engine::GameObject> FootTrans2;

    void Awake() override;
    void SetUpperBodyAngle(float angle) override;
    // Looses the held arrow with that force.
    void Attack(bool isPlayer, float force) override;
    void SetStatus(bool isDead) override;

protected:
    void ReleaseWeapon() override;

private:
    engine::Ref<engine::GameObject> _bow;
};
