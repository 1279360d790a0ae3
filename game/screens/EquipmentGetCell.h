#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// One granted item in the equipment-get popup: its icon on its background, with a light turning behind it.
class EquipmentGetCell : public engine::Component {
public:
    enum Kind { Weapon = 3, Helmet = 4, Shield = 5 };

    static constexpr double LightTurnSeconds = 5;
    static constexpr float LightTurnDegrees = 180;

    engine::Ref<engine::Image> IconImg;
    engine::Ref<engine::Image> BgImg;
    engine::Ref<engine::GameObject> LightTrans;

    // Weapons show their icon on their rarity's colour, helmets and shields their owned icon on white.
    void Fill(int type, int id);
    // Starts the light's endless turn afresh (a turn already running is replaced, never doubled).
    void StartLight();
    void StopLight();
    int Type() const { return _type; }
    int Id() const { return _id; }

private:
    int _type = 0;
    int _id = 0;
};
