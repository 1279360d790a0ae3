#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
enum class FilterType { None, LowPass, HighPass, BandPass };

// How the synthesizer makes one sound: layers of oscillators (each a single tone, or a sequence of notes
// on a step grid) with envelope, pitch sweep, vibrato and filter, mixed, optionally echoed, and brought to
// a peak level. Each variant renders the whole recipe again at another pitch and noise seed. Times are in
// seconds, frequencies in hertz.
struct SoundRecipe {
    // Attack to full level, decay to the sustain level, hold while the note's gate is open, release to
    // silence. Curve bends the falling segments: 1 is linear, larger falls faster at first (percussive).
    struct Envelope {
        float Attack = 0.002f;
        float Decay = 0.1f;
        float Sustain = 0.0f;
        float Release = 0.05f;
        float Curve = 1.0f;
    };

    // A resonant filter whose cutoff moves (exponentially) from Cutoff to CutoffEnd over the note.
    struct Filter {
        FilterType Type = FilterType::None;
        float Cutoff = 1000.0f;
        float CutoffEnd = 1000.0f;
        float Q = 0.707f;
    };

    // Pitch wobble: Depth semitones at Rate hertz.
    struct Vibrato {
        float Rate = 0.0f;
        float Depth = 0.0f;
    };

    // A note of a sequence: a frequency on the step grid.
    struct Note {
        float Frequency = 440.0f;
        int StartStep = 0;
        int LengthSteps = 1;
    };

    struct Layer {
        Waveform Wave = Waveform::Sine;
        float Frequency = 440.0f;
        // The pitch glides (exponentially) to FrequencyEnd over SweepTime (the gate when 0).
        float FrequencyEnd = 440.0f;
        float SweepTime = 0.0f;
        // Share of a square period spent high.
        float Duty = 0.5f;
        float Start = 0.0f;
        // Gate of a single tone; sequences take their gates from the grid.
        float Duration = 0.1f;
        float Gain = 1.0f;
        Envelope Env;
        Filter Filt;
        Vibrato Vib;

        // A sequence when Notes is not empty: StepCount steps of StepSeconds, played Repeat times; each
        // note's gate is its steps times Gate.
        float StepSeconds = 0.0f;
        int StepCount = 0;
        int Repeat = 1;
        float Gate = 1.0f;
        std::vector<Note> Notes;

        bool IsSequence() const { return !Notes.empty(); }
    };

    struct Variant {
        float Pitch = 1.0f;
        std::uint64_t Seed = 1;
    };

    // Repeats of the mix after Delay seconds, each Feedback times the one before, added at Mix.
    struct Echo {
        float Delay = 0.0f;
        float Feedback = 0.0f;
        float Mix = 0.0f;
    };

    std::string Name;
    int SampleRate = 44100;
    // A loop has a fixed Length and its tails wrap round to its start, so it repeats without a seam.
    bool Loop = false;
    // Fixed length in seconds; 0 means as long as the layers ring.
    float Length = 0.0f;
    float Peak = 0.8f;
    Echo Repeats;
    std::vector<Layer> Layers;
    std::vector<Variant> Variants{Variant{}};
};

} // namespace engine
