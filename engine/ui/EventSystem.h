#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

class Button;
class Graphic;

// Input for the interface: the hit test (which elements lie under a screen point) and the primary pointer
// fed to buttons. A press that begins on a button presses it; the button looks pressed while the pointer
// stays on it and clicks when the pointer is released on it. A press that begins on any other element (a
// panel, a cover) presses nothing and is still taken by the interface. Canvases hook ProcessPointer into
// the input stage of the frame, right after laying out.
class EventSystem {
public:
    // The graphics that take input at a screen point (pixels, origin top left), the front-most first.
    static std::vector<Graphic*> RaycastAll(Vec2 screenPoint);
    static bool IsPointerOverElement(Vec2 screenPoint);

    // Feeds this frame's pointer to the buttons, hit-testing the rectangles as last laid out.
    static void ProcessPointer();
    // The button being held down, or null.
    static Button* PressedButton();
    // Lets go of a held button without a click (a new run, a test).
    static void Reset();

    // The centre, in design units, of the active interface element at an object path: a full path from a
    // scene root, or the tail of one, such as "StartView/StartBtn" (the front-most match wins). A path that
    // names no interface element but a world object gives that object's position seen through the camera.
    static std::optional<Vec2> LocateElement(std::string_view path);

private:
    // The button that a hit at this graphic would press: the nearest one on it or above it.
    static Button* ButtonOf(Graphic* graphic);
    // RaycastAll without laying out first.
    static std::vector<Graphic*> HitsAt(Vec2 screenPoint);
    static Button* ButtonUnder(Vec2 screenPoint);
};

} // namespace engine
