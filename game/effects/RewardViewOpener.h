#pragma once

#include "engine/core/SceneService.h"

// Opens the equipment-reward view of the menus (EquipmentGetView.Show) for the reward effects. The screens
// sit above the effects, so the boot code installs the game's own.
class RewardViewOpener : public engine::InstalledInterface<RewardViewOpener> {
public:
    virtual ~RewardViewOpener() = default;

    virtual void ShowEquipmentGetView(int type, int id, int type2, int id2) = 0;
};
