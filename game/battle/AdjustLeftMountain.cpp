/*
 * Shifts its object right by half of OffsetWidthHalf, once: 100 gives 50.
 */
#include "game/battle/AdjustLeftMountain.h"

#include "engine/core/Transform.h"
#include "game/services/AdjustScreenControl.h"

void AdjustLeftMountain::Start() {
    GetTransform().Translate({AdjustScreenControl::OffsetWidthHalf() * 0.5f, 0, 0});
}
