#pragma once

#include "engine/core/Component.h"

// The skeleton-animated super boss, hit on zones tagged "SuperBoss…". Placeholder until the super boss is
// built: the thrown spear already handles its zones; nothing creates a super boss yet.
class SuperBossBase : public engine::Component {
public:
    // Returns the hit points actually taken.
    virtual int Hit(int /*damage*/, bool /*isHead*/, bool /*isPlayHitAction*/) { return 0; }
};
