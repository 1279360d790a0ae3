/*
 * Shifts its object down by OffsetHeightHalf, once, when it starts.
 */
#include "game/battle/AdjustBgDown.h"

#include "engine/core/Transform.h"
#include "game/services/AdjustScreenControl.h"

void AdjustBgDown::Start() {
    GetTransform().Translate({0, -AdjustScreenControl::OffsetHeightHalf(), 0});
}
