#pragma once

#include "game/screens/SkinImage.h"

// A scene sprite with a drawing per theme.
class SkinSprite : public SkinBase {
public:
    SkinImage::SpritePtr Sprite1;
    SkinImage::SpritePtr Sprite2;

    void ChangeSkin() override;
};
