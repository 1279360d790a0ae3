#pragma once

#include <stdexcept>

namespace engine {

// Animation data that cannot be used: a clip, controller or one of their parts. The message names the field
// at fault (for JSON, its place in the document, such as "states[2].clip").
class AnimationDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
