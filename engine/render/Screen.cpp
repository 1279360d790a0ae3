/*
 * Holds the surface size in one shared state, created with the default size on first use.
 */
#include "engine/render/Screen.h"

namespace engine {

namespace {

struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    std::uint64_t changes = 0;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

} // namespace

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    ScreenState& state = State();
    // A repeated size stops here too: setting 540 x 960 over the defaults leaves the change count
    // at 0.
    if (width <= 0 || height <= 0 || (width == state.width && height == state.height)) {
        return;
    }
    state.width = width;
    state.height = height;
    ++state.changes;
}

std::uint64_t Screen::ChangeCount() {
    return State().changes;
}

} // namespace engine
