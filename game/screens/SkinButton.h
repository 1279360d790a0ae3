#pragma once

#include <optional>

#include "game/screens/SkinImage.h"

// A button with a look per theme: its image shows Sprite n (and Color n when given), pressed it keeps
// Sprite n, disabled it shows SpriteNo n.
class SkinButton : public SkinBase {
public:
    SkinImage::SpritePtr Sprite1;
    SkinImage::SpritePtr SpriteNo1;
    SkinImage::SpritePtr Sprite2;
    SkinImage::SpritePtr SpriteNo2;
    std::optional<engine::Color> Color1;
    std::optional<engine::Color> Color2;

    void ChangeSkin() override;
};
