#pragma once

#include <string>

namespace engine {

// A state of a state machine, by the name of the clip it plays. Speed multiplies the animator's speed; a
// looping state starts its clip again at the end, a one-shot state holds the clip's last pose.
struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;
    bool loop = false;
};

} // namespace engine
