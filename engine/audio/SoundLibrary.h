#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

struct PendingSoundLibrary;

// The game's sounds, rendered from their recipes: for each recipe name, one clip per variant.
class SoundLibrary {
public:
    using Clips = std::vector<std::shared_ptr<const AudioClip>>;
    // Number of variants per sound name.
    using VariantCounts = std::map<std::string, std::size_t, std::less<>>;

    // What the clips hold: their samples, or only their names and lengths (for runs that play nothing).
    enum class Content { Samples, LengthsOnly };

    SoundLibrary() = default;

    // Renders every recipe, each on a worker thread of its own (the result does not depend on the
    // threads); LengthsOnly measures them on the calling thread instead. Throws SoundRecipeError for a
    // recipe that cannot be read or rendered.
    static SoundLibrary FromRecipes(const std::vector<SoundRecipe>& recipes,
                                    Content content = Content::Samples);
    static SoundLibrary FromText(std::string_view text, std::string_view sourceName);
    // The recipes of a text resource (e.g. "Sound/recipes"); a missing resource throws SoundRecipeError.
    static SoundLibrary Load(std::string_view resourceName);
    // Reads and checks the recipes at once (throwing as Load does), then renders them in the background,
    // so start-up can go on while the music is made. Recipe text rendered before in this process is not
    // rendered again: the clips are shared (they are read-only). When the audio system wants no samples
    // (headless), the clips are only measured, at once and without a thread: the library is ready.
    static PendingSoundLibrary LoadAsync(std::string_view resourceName);

    // The variants of a sound; empty for an unknown name.
    const Clips& Variants(std::string_view name) const;
    bool Contains(std::string_view name) const;
    // Recipe names in byte order.
    std::vector<std::string> Names() const;
    VariantCounts Counts() const;

private:
    std::map<std::string, Clips, std::less<>> _sounds;
};

} // namespace engine
