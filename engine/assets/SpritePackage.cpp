/*
 * Turns the package text into a map of immutable sprites that callers share by pointer. The text
 * is checked from the outside in: valid JSON object, format number, then each sprite through
 * SpriteReader. The first fault throws, so no half-filled package is returned.
 */
#include "engine/assets/SpritePackage.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/SpriteReader.h"

namespace engine {

SpritePackage SpritePackage::Parse(std::string_view text, const std::function<void(float)>& progress) {
    // The false turns parse exceptions off: bad text comes back as a discarded value and is
    // reported below as an AssetError.
    AssetJson document = AssetJson::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        throw AssetError("the sprite package is not valid JSON");
    }
    // A missing format reads as 0, which never equals Format.
    if (document.value("format", 0) != Format || !document.contains("sprites")) {
        throw AssetError("the sprite package has another format than " + std::to_string(Format));
    }
    return FromJson(document["sprites"], progress);
}

SpritePackage SpritePackage::FromJson(const AssetJson& sprites, const std::function<void(float)>& progress) {
    if (!sprites.is_object()) {
        throw AssetError("expected an object of sprites by name");
    }
    SpritePackage package;
    std::size_t done = 0;
    for (const auto& [name, sprite] : sprites.items()) {
        package.Add(std::make_shared<const VectorSprite>(SpriteReader::Read(name, sprite)));
        if (progress) {
            // With 4 sprites the calls give 0.25, 0.5, 0.75 and 1; an empty object makes no call.
            progress(static_cast<float>(++done) / static_cast<float>(sprites.size()));
        }
    }
    return package;
}

void SpritePackage::Add(std::shared_ptr<const VectorSprite> sprite) {
    // Copied first, because the error text needs the name after sprite has been moved from.
    std::string name = sprite->Name();
    if (!_sprites.emplace(name, std::move(sprite)).second) {
        throw AssetError("sprite " + name + ": defined twice");
    }
}

std::shared_ptr<const VectorSprite> SpritePackage::Find(std::string_view name) const {
    auto found = _sprites.find(name);
    return found == _sprites.end() ? nullptr : found->second;
}

std::vector<std::string> SpritePackage::Names() const {
    std::vector<std::string> names;
    names.reserve(_sprites.size());
    for (const auto& [name, sprite] : _sprites) {
        names.push_back(name);
    }
    return names;
}

} // namespace engine
