#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "game/screens/SkinBase.h"

// A label with a colour and a place (its local x and y) per theme.
class SkinTextColorPos : public SkinBase {
public:
    engine::Vec2 Pos1;
    engine::Color FontColor1{1, 1, 1, 1};
    engine::Vec2 Pos2;
    engine::Color FontColor2{1, 1, 1, 1};

    void ChangeSkin() override;
};
