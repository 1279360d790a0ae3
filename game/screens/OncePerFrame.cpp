/*
 * Remembers the last frame granted; the flag lets a first call on frame 0 through.
 */
#include "game/screens/OncePerFrame.h"

#include "engine/core/Engine.h"

bool OncePerFrame::Take() {
    const std::uint64_t frame = engine::Clock().FrameCount();
    if (_hasTaken && frame == _frame) {
        return false;
    }
    _hasTaken = true;
    _frame = frame;
    return true;
}
