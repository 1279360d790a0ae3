#pragma once

#include <cstdint>

// Lets an action through once per frame: a button tapped twice in one frame acts once.
class OncePerFrame {
public:
    // True the first time in a frame, false after that until the next frame.
    bool Take();

private:
    std::uint64_t _frame = 0;
    bool _hasTaken = false;
};
