#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/weapons/RoleProtect.h"

namespace engine {
class Collider2D;
}

// The tomb a tomb mage raises in front of an ally. It shows one of its pictures, picked at random.
class TombProtect : public RoleProtect {
public:
    static constexpr const char* TemplateName = "TombProtect";
    static constexpr engine::Vec3 LocalPosition{-273, -148, 0};
    static constexpr double RemoveSeconds = 2;

    engine::Ref<engine::Collider2D> Collider2D;
    std::vector<engine::Ref<engine::GameObject>> TombObjArray;

    // Raises a tomb in front of the character, on the side it faces.
    static TombProtect* RaiseFor(RoleBase& role);

    void Init(RoleBase* role) override;
    bool IsDestroy() const { return IsBroken(); }

protected:
    // The tomb leaves its character (it stays where it stood when the character falls) and goes 2 s later.
    void RemoveBroken() override;
    void DisableColliders() override;
};
