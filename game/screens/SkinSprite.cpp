/*
 * Gives the object's SpriteRenderer the current theme's sprite; without a renderer nothing
 * happens.
 */
#include "game/screens/SkinSprite.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void SkinSprite::ChangeSkin() {
    if (auto* renderer = GetGameObject().GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSprite(IsFirstTheme() ? Sprite1 : Sprite2);
    }
}
