#pragma once

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

// The pointer and the interface's press state are process-wide: a test that drives the game through the
// pointer clears them before it starts and after its engine is gone.
inline void ResetPointerInput() {
    engine::Input::Reset();
    engine::EventSystem::Reset();
}
