#pragma once

#include "engine/core/Component.h"

// Placeholder until the equipment screens are built: no view is made, so Instance stays null.
class EquipmentView : public engine::Component {
public:
    static inline EquipmentView* Instance = nullptr;

    void RefreshWeaponView() {}
    void RefreshHelmetView() {}
    void RefreshShieldView() {}
    void RefreshGold() {}
};
