#pragma once

#include <cstdint>

#include "engine/core/Vector.h"

namespace engine {

// The primary pointer (the left mouse button, or the first finger on a touch screen) and the back key, for
// game code: Input::GetPointerDown() and the rest. Events are stamped with the engine frame they arrive in
// (the platform layer pumps them, and scripted input replays them, in the input stage), so "this frame"
// means the frame being run. Screen positions are pixels, origin top left, y down.
class Input {
public:
    // Went down this frame; is down now; went up this frame (a press and release in one frame gives both).
    static bool GetPointerDown();
    static bool GetPointerHeld();
    static bool GetPointerUp();
    // Where the pointer was last seen.
    static Vec2 GetPointerScreenPosition();
    // In design units (origin at the centre of the screen, y up), as the interface is laid out.
    static Vec2 GetPointerDesignPosition();
    // Through the main camera into the world; the design position when there is no camera.
    static Vec3 GetPointerWorldPosition();
    // The back key (Escape, or Android's back) went down this frame.
    static bool GetBackKeyDown();

    // Event feed, from the platform layer and scripted input. A press while the pointer is down and a release
    // while it is up are ignored.
    static void PointerDown(Vec2 screen);
    static void PointerMove(Vec2 screen);
    static void PointerUp(Vec2 screen);
    static void BackPressed();

    // Forgets every event and position (a new run, a test).
    static void Reset();

private:
    static std::uint64_t CurrentFrame();
};

} // namespace engine
