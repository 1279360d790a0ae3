#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetJson.h"
#include "engine/render/VectorSprite.h"

namespace engine {

// The sprite package: vector sprites by name, read once and shared read-only.
class SpritePackage {
public:
    static constexpr int Format = 1;

    // The package file's text: {"format": 1, "sprites": {name: {"shapes": [...]}, ...}}. Progress goes from
    // 0 to 1 as the sprites are read. Throws an AssetError.
    static SpritePackage Parse(std::string_view text, const std::function<void(float)>& progress = {});
    // The "sprites" object of a package, or the content of one sprite file.
    static SpritePackage FromJson(const AssetJson& sprites, const std::function<void(float)>& progress = {});

    // A second sprite of the same name is an AssetError.
    void Add(std::shared_ptr<const VectorSprite> sprite);
    // Null for an unknown name.
    std::shared_ptr<const VectorSprite> Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    std::size_t Size() const { return _sprites.size(); }

private:
    std::map<std::string, std::shared_ptr<const VectorSprite>, std::less<>> _sprites;
};

} // namespace engine
