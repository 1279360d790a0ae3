#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

// Reads sound recipes from JSON text:
//   { "sampleRate": 44100,
//     "sounds": { "Click": { "peak": 0.5, "variants": [{"pitch": 1, "seed": 1}],
//                            "layers": [{"wave": "sine", "freq": 1800, "freqEnd": 900, "duration": 0.03,
//                                        "envelope": {"attack": 0.001, "decay": 0.02}}] } } }
// A sequence layer has "step" (seconds) and "pattern", tokens separated by spaces: a note name ("C4",
// "F#3", "Bb2"), "x" for the layer's own "freq", "-" to hold the note before, "." for a rest.
// Reading is strict: an unknown field, a wrong type or a value out of range throws SoundRecipeError with
// the recipe's name and the place of the fault, so a typo in the data cannot pass as silence.
class SoundRecipeParser {
public:
    // sourceName goes into error messages (the resource the text came from).
    static std::vector<SoundRecipe> Parse(std::string_view text, std::string_view sourceName);

    // Frequency of a note name such as "A4" (440 Hz), "C#5" or "Eb3"; 0 when it is not a note name.
    static float NoteFrequency(std::string_view name);
};

} // namespace engine
