#pragma once

#include <memory>
#include <optional>

#include "engine/core/Color.h"
#include "engine/render/VectorSprite.h"
#include "game/screens/SkinBase.h"

namespace engine {
class Image;
}

// An image with a sprite per theme (none: the image's plain rounded rectangle) and, when given, a colour
// per theme. A simple image takes the sprite's native size; a sliced one keeps its size.
class SkinImage : public SkinBase {
public:
    using SpritePtr = std::shared_ptr<const engine::VectorSprite>;

    SpritePtr Sprite1;
    SpritePtr Sprite2;
    std::optional<engine::Color> Color1;
    std::optional<engine::Color> Color2;

    void ChangeSkin() override;

    // What SkinImage and SkinButton do to their image for one theme.
    static void ShowOn(engine::Image& image, const SpritePtr& sprite,
                       const std::optional<engine::Color>& color);
};
