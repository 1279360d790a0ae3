#pragma once

#include <memory>

#include "engine/render/VectorSprite.h"

namespace engine {

// Where a template's sprite field finds its sprite. Templates are read before the sprite package, so a
// field holds the slot of its sprite name and the slot is filled once the sprites are in.
struct SpriteSlot {
    std::shared_ptr<const VectorSprite> sprite;
};

} // namespace engine
