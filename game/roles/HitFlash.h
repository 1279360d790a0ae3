#pragma once

#include "engine/core/Color.h"

namespace engine {
class GameObject;
}

// The flash of a struck part: its own sprite (not the face or the items on it) lights up for a few frames,
// so a hit reads at phone size. Purely a look; nothing else of the part changes.
class HitFlash {
public:
    // Near white, so it shows over every tint the kinds give their parts; slightly warm to read as a blow.
    static constexpr engine::Color FlashColor{1.0f, 0.96f, 0.88f, 0.9f};
    static constexpr float Seconds = 0.12f;

    // Nothing for a part without a sprite of its own.
    static void Flash(engine::GameObject& part);
};
