#pragma once

#include <stdexcept>

namespace engine {

// A sound recipe that cannot be read or rendered; the message names the recipe and what is wrong.
class SoundRecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
