#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/render/VectorSprite.h"

namespace engine {

// Where animations find the sprites their keys name. The resource registry installs a finder once its sprite
// package is loaded; without one no sprite is found. Animators ask when they bind, not per frame.
class AnimationSpriteSource {
public:
    using Finder = std::function<std::shared_ptr<const VectorSprite>(std::string_view name)>;

    static void Set(Finder finder);
    static void Clear();
    // Null when no finder is installed or it does not know the name.
    static std::shared_ptr<const VectorSprite> Find(std::string_view name);
};

} // namespace engine
