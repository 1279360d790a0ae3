#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The skeleton-animated super boss, hit on zones tagged "SuperBoss…". Placeholder until the super boss is
// built: the thrown spear already handles its zones; nothing creates a super boss yet.
class SuperBossBase : public engine::Component {
public:
    // Where the weapons' effects that strike the boss itself (the lightning) show; the boss's own place
    // when not set.
    engine::Ref<engine::GameObject> WeaponEffectPosTrans;

    // Returns the hit points actually taken.
    virtual int Hit(int /*damage*/, bool /*isHead*/, bool /*isPlayHitAction*/) { return 0; }
};
