/*
 * Shifts its object right by the whole OffsetWidthHalf, once, at start.
 */
#include "game/battle/AdjustRightMountain.h"

#include "engine/core/Transform.h"
#include "game/services/AdjustScreenControl.h"

void AdjustRightMountain::Start() {
    GetTransform().Translate({AdjustScreenControl::OffsetWidthHalf(), 0, 0});
}
