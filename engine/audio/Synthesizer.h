#pragma once

#include <cstddef>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

// Renders sound recipes into clips. Rendering is deterministic: noise comes from the variant's seed, so
// one recipe always gives the same samples.
class Synthesizer {
public:
    // The clip of one variant, named "<recipe>/<variant number from 1>". Throws SoundRecipeError for a
    // variant index out of range.
    static std::shared_ptr<const AudioClip> Render(const SoundRecipe& recipe, std::size_t variant);
    // The clip Render would make, with its name and length but without its samples (nothing is rendered).
    static std::shared_ptr<const AudioClip> Measure(const SoundRecipe& recipe, std::size_t variant);
};

} // namespace engine
