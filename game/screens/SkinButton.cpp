/*
 * Dresses a button and its image together for the current theme, and does nothing unless the
 * object has both.
 */
#include "game/screens/SkinButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void SkinButton::ChangeSkin() {
    auto* image = GetGameObject().GetComponent<engine::Image>();
    auto* button = GetGameObject().GetComponent<engine::Button>();
    if (image == nullptr || button == nullptr) {
        return;
    }
    const bool first = IsFirstTheme();
    const SkinImage::SpritePtr& sprite = first ? Sprite1 : Sprite2;
    SkinImage::ShowOn(*image, sprite, first ? Color1 : Color2);
    // Without this the button would keep the previous theme's sprites for its states.
    button->SetStateSprites({.normal = sprite, .pressed = sprite, .disabled = first ? SpriteNo1 : SpriteNo2});
}
