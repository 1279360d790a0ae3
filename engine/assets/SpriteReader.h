#pragma once

#include <string>

#include "engine/assets/AssetJson.h"
#include "engine/render/VectorSprite.h"

namespace engine {

// Reads one named vector sprite, {"shapes": [...]}, as sprite files and the sprite package hold it.
// Throws an AssetError naming the sprite and the shape.
class SpriteReader {
public:
    static VectorSprite Read(const std::string& name, const AssetJson& sprite);

private:
    static VectorShape ReadShape(const AssetJson& shape, const std::string& where);
};

} // namespace engine
