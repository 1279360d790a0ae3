/*
 * Shifts its object along positive x by half the width offset on start.
 */
#include "game/app/AdjustRightMountain.h"

#include "engine/core/Transform.h"
#include "game/app/AdjustScreenControl.h"

void AdjustRightMountain::Start() {
    GetTransform().Translate({AdjustScreenControl::OffsetWidthHalf, 0, 0});
}
