/*
 * Picks the current theme's sprite and colour and puts them on the object's image.
 */
#include "game/screens/SkinImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void SkinImage::ChangeSkin() {
    if (auto* image = GetGameObject().GetComponent<engine::Image>()) {
        const bool first = IsFirstTheme();
        ShowOn(*image, first ? Sprite1 : Sprite2, first ? Color1 : Color2);
    }
}

void SkinImage::ShowOn(engine::Image& image, const SpritePtr& sprite,
                       const std::optional<engine::Color>& color) {
    // Set before SetNativeSize, which takes its size from the sprite.
    image.SetSprite(sprite);
    if (image.Type() == engine::ImageType::Simple) {
        image.SetNativeSize();
    }
    // With no colour given the image keeps the one it has, even one set by the other theme.
    if (color) {
        image.SetColor(*color);
    }
}
