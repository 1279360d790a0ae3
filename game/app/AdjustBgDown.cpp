/*
 * Shifts its object down by half the height offset on start.
 */
#include "game/app/AdjustBgDown.h"

#include "engine/core/Transform.h"
#include "game/app/AdjustScreenControl.h"

void AdjustBgDown::Start() {
    GetTransform().Translate({0, -AdjustScreenControl::OffsetHeightHalf, 0});
}
