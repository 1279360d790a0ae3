#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class BowRiderControl;
class RoleBase;

// On the bow rider's horse, beside its trigger collider: it counts the projectiles that strike it, each
// once and never the rider's own, and tells the rider; after two the rider is on foot.
class BowRiderHorse : public engine::Component {
public:
    static constexpr int DefaultCount = 2;

    engine::Ref<BowRiderControl> BowRiderContrl;
    engine::Ref<RoleBase> Role;

    int Count() const { return _count; }

    void OnTriggerEnter(engine::Collider2D& other) override;

private:
    int _count = DefaultCount;
    std::vector<engine::Ref<engine::GameObject>> _weaponList;
};
