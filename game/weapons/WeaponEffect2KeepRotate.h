#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

// Keeps a burning effect's flames upright whatever the body part it rides on does: its world rotation is set
// back to a fixed one after every frame.
class WeaponEffect2KeepRotate : public engine::Component {
public:
    // The world rotation kept, as Euler angles; only the turn about z shows in the plane of the game.
    engine::Vec3 Euler{-90, 0, 0};

    void LateUpdate() override;
};
