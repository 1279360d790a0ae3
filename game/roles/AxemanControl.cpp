/*
 * Starts the axeman 100 units beyond half the screen width, level with its final place: a width of
 * 1280 gives x 740.
 */
#include "game/roles/AxemanControl.h"

#include "game/services/AdjustScreenControl.h"

engine::Vec3 AxemanControl::StartPosition(engine::Vec3 finalPos) const {
    return {AdjustScreenControl::TrueWidth() * 0.5f + EntryOffset, finalPos.y, finalPos.z};
}
