/*
 * Keeps one pointer and back key state for the whole program, fed by the event methods and read by
 * the getters. Each event stores the number of the frame it came in, and a getter compares that
 * with the current frame, so nothing has to be cleared between frames.
 */
#include "engine/input/Input.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenFit.h"

namespace engine {

namespace {

struct PointerState {
    bool held = false;
    Vec2 position;
    // Empty until the first event. An empty optional equals no number, so even in frame 0 nothing
    // reads as pressed.
    std::optional<std::uint64_t> downFrame;
    std::optional<std::uint64_t> upFrame;
    std::optional<std::uint64_t> backFrame;
};

PointerState& State() {
    static PointerState state;
    return state;
}

} // namespace

std::uint64_t Input::CurrentFrame() {
    Engine* engine = Engine::TryGet();
    // Without an engine, stamping and asking both use frame 0.
    return engine != nullptr ? engine->Clock().FrameCount() : 0;
}

bool Input::GetPointerDown() {
    return State().downFrame == CurrentFrame();
}

bool Input::GetPointerHeld() {
    return State().held;
}

bool Input::GetPointerUp() {
    return State().upFrame == CurrentFrame();
}

Vec2 Input::GetPointerScreenPosition() {
    return State().position;
}

Vec2 Input::GetPointerDesignPosition() {
    return ScreenFit::Current().ScreenToDesignPoint(State().position);
}

Vec3 Input::GetPointerWorldPosition() {
    if (const Camera* camera = Camera::Main()) {
        return camera->ScreenToWorldPoint(State().position);
    }
    // Converts to a Vec3 with z 0.
    return GetPointerDesignPosition();
}

bool Input::GetBackKeyDown() {
    return State().backFrame == CurrentFrame();
}

void Input::PointerDown(Vec2 screen) {
    PointerState& state = State();
    // The first press keeps its frame and position; a second one changes neither.
    if (state.held) {
        return;
    }
    state.held = true;
    state.position = screen;
    state.downFrame = CurrentFrame();
}

void Input::PointerMove(Vec2 screen) {
    State().position = screen;
}

void Input::PointerUp(Vec2 screen) {
    PointerState& state = State();
    if (!state.held) {
        return;
    }
    state.held = false;
    state.position = screen;
    state.upFrame = CurrentFrame();
}

void Input::BackPressed() {
    State().backFrame = CurrentFrame();
}

void Input::Reset() {
    // Also ends a hold, so a release that arrives afterwards is ignored until the next press.
    State() = PointerState{};
}

} // namespace engine
