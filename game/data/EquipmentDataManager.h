#pragma once

#include "engine/core/Singleton.h"

// Placeholder until the equipment catalogue is built: no table is loaded, so the totals are 0 and callers
// treat the catalogue as missing.
class EquipmentDataManager : public engine::Singleton<EquipmentDataManager> {
public:
    void Init() {}
    int TotalWeaponCount() const { return 0; }
    int TotalHelmetCount() const { return 0; }
    int TotalShieldCount() const { return 0; }
};
