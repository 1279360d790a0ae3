#pragma once

#include "game/effects/RewardViewOpener.h"

// Seam: the equipment-reward view (EquipmentGetView) comes with the equipment screens; until then the
// request is logged.
class GameRewardViewOpener : public RewardViewOpener {
public:
    void ShowEquipmentGetView(int type, int id, int type2, int id2) override;
};
