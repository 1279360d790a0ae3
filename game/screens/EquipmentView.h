#pragma once

#include "engine/core/SceneService.h"

#include "engine/core/Component.h"

// Placeholder until the equipment screens are built: no view is made, so Instance stays null.
class EquipmentView : public engine::SceneInstance<EquipmentView>, public engine::Component {
public:
    void RefreshWeaponView() {}
    void RefreshHelmetView() {}
    void RefreshShieldView() {}
    void RefreshGold() {}
};
