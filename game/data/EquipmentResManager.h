#pragma once

#include "engine/core/Singleton.h"

// Placeholder until the equipment templates are built: nothing to register yet.
class EquipmentResManager : public engine::Singleton<EquipmentResManager> {
public:
    void Init() {}
};
