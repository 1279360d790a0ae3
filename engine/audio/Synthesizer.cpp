/*
 * Renders a recipe variant to an audio clip, or measures the clip's length without making samples.
 * Both ways turn the layers into timed note events and take the frame count from FrameCountOf, so
 * their lengths agree. For a render, Renderer adds each note into one shared buffer through its
 * oscillator, filter and envelope, then runs echo, DC removal, normalizing and, for a one-shot,
 * edge fades over the whole mix. Those steps depend on their order. Nothing here is kept between
 * calls.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <string>
#include <vector>

#include "engine/audio/SoundRecipeError.h"
#include "engine/core/Random.h"

namespace engine {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;
// Samples per control block: pitch, cutoff and envelope are computed once a block.
constexpr std::size_t ControlBlock = 8;
// Edges of a one-shot clip are faded over these lengths, so neither end clicks.
constexpr double FadeInSeconds = 0.0005;
constexpr double FadeOutSeconds = 0.005;
// The DC blocker's corner frequency.
constexpr double DcCornerHz = 20.0;
// Echo repeats quieter than this are not rendered.
constexpr double EchoFloor = 0.001;

// Start and gate are in seconds; the frequency is the recipe's, before the variant's pitch is
// applied.
struct NoteEvent {
    double start;
    double gate;
    double frequency;
};

using Layer = SoundRecipe::Layer;

// A single tone is one event. A sequence is unrolled, pass after pass, so the rest of the code
// need not tell the two apart.
std::vector<NoteEvent> EventsOf(const Layer& layer) {
    if (!layer.IsSequence()) {
        return {{layer.Start, layer.Duration, layer.Frequency}};
    }
    std::vector<NoteEvent> events;
    for (int pass = 0; pass < layer.Repeat; ++pass) {
        for (const SoundRecipe::Note& note : layer.Notes) {
            // Placed by grid position instead of adding up steps, so rounding does not build up.
            // With 4 steps of 0.25 s, step 2 of the second pass is (1 * 4 + 2) * 0.25 = 1.5 s
            // after the layer's start.
            const double start = layer.Start + (pass * layer.StepCount + note.StartStep) * layer.StepSeconds;
            events.push_back({start, note.LengthSteps * layer.StepSeconds * layer.Gate, note.Frequency});
        }
    }
    return events;
}

// Level of an attack-decay-sustain-release envelope t seconds into a note whose gate lasts gate seconds.
class EnvelopeShape {
public:
    // The release falls from the level reached when the gate closes, which may be below sustain or
    // in mid-attack: an attack of 0.1 s cut off by a gate of 0.05 s releases from 0.5, without a
    // jump.
    EnvelopeShape(const SoundRecipe::Envelope& envelope, double gate)
        : _env(envelope), _gate(gate), _levelAtGate(Held(gate)) {}

    double Length() const { return _gate + _env.Release; }

    double At(double t) const {
        if (t < _gate) {
            return Held(t);
        }
        const double intoRelease = t - _gate;
        // Also catches a release of 0, before the division below.
        if (intoRelease >= _env.Release) {
            return 0.0;
        }
        return Fall(_levelAtGate, 0.0, intoRelease / _env.Release);
    }

private:
    double Held(double t) const {
        // The strict comparisons let an attack or decay of 0 skip its segment, so neither division
        // has a zero divisor.
        if (t < _env.Attack) {
            return t / _env.Attack;
        }
        const double intoDecay = t - _env.Attack;
        if (intoDecay < _env.Decay) {
            return Fall(1.0, _env.Sustain, intoDecay / _env.Decay);
        }
        return _env.Sustain;
    }

    // Here x is the share of the segment already gone, from 0 up to but not including 1, so the
    // power's base stays positive. Halfway, a curve of 1 leaves half of the fall and a curve of 2
    // a quarter.
    double Fall(double from, double to, double x) const {
        return to + (from - to) * std::pow(1.0 - x, static_cast<double>(_env.Curve));
    }

    // Must be declared before _levelAtGate, whose initializer calls Held and reads it.
    SoundRecipe::Envelope _env;
    double _gate;
    double _levelAtGate;
};

// Band-limited step correction for the jumps of square and saw waves (removes most aliasing).
double PolyBlep(double phase, double step) {
    // Written for an upward jump at phase 0. Over the sample after it the correction rises from -1
    // to 0, and over the one before from 0 to 1, so both sides meet at zero. Callers subtract it
    // for a downward jump.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Its phase runs through [0, 1) once per period and carries over between blocks, so a change of
// frequency bends the wave without breaking it.
class Oscillator {
public:
    Oscillator(Waveform wave, double duty, std::uint64_t seed)
        : _wave(wave), _duty(duty), _phase(StartPhase(wave)), _noise(seed) {}

    // step: the frequency as a share of the sample rate.
    double Next(double step) {
        // Half the sample rate is the highest frequency it can represent. The cap also keeps the
        // phase below 1.5, so one subtraction is enough to wrap it, and the two PolyBlep ranges
        // apart.
        step = std::min(step, 0.5);
        const double value = Sample(step);
        _phase += step;
        if (_phase >= 1.0) {
            _phase -= 1.0;
        }
        return value;
    }

private:
    // Each wave starts where it crosses zero, so a note begins without a jump.
    static double StartPhase(Waveform wave) {
        // Triangle gives 1 - 4 * 0.25 = 0 at phase 0.25, on its way up, and saw gives 2 * 0.5 - 1
        // = 0 at 0.5. A square starts on its rising edge, where the correction of -1 offsets its
        // level of 1.
        switch (wave) {
        case Waveform::Triangle:
            return 0.25;
        case Waveform::Saw:
            return 0.5;
        default:
            return 0.0;
        }
    }

    double Sample(double step) {
        switch (_wave) {
        case Waveform::Sine:
            return std::sin(TwoPi * _phase);
        case Waveform::Square: {
            double v = _phase < _duty ? 1.0 : -1.0;
            v += PolyBlep(_phase, step);
            // Phase measured from the falling edge and wrapped into [0, 1): with a duty of 0.5,
            // phase 0.25 becomes 0.75. PolyBlep can then treat that edge as if it were at 0.
            double fallPhase = _phase - _duty;
            fallPhase -= std::floor(fallPhase);
            v -= PolyBlep(fallPhase, step);
            return v;
        }
        case Waveform::Triangle:
            // Has corners but no jumps, so it takes no step correction.
            return 1.0 - 4.0 * std::abs(_phase - 0.5);
        case Waveform::Saw:
            return 2.0 * _phase - 1.0 - PolyBlep(_phase, step);
        case Waveform::Noise:
            // Ignores the step, so frequency, sweep and vibrato do not change a noise layer; the
            // variant's pitch reaches it through the filter cutoff.
            return _noise.Range(-1.0f, 1.0f);
        }
        return 0.0;
    }

    Waveform _wave;
    double _duty;
    double _phase;
    Random _noise;
};

// State-variable filter in its trapezoidal form: stable for any cutoff below the Nyquist frequency, also
// while the cutoff moves.
class StateVariableFilter {
public:
    StateVariableFilter(FilterType type, double q) : _type(type), _k(1.0 / q) {}

    void SetCutoff(double cutoff, double sampleRate) {
        // The tangent grows without bound towards half the sample rate. Pitch can push a cutoff
        // beyond that: 22000 Hz at pitch 4 is 88000, held to 19845 at a rate of 44100.
        const double g = std::tan(Pi * std::clamp(cutoff, 10.0, 0.45 * sampleRate) / sampleRate);
        _a1 = 1.0 / (1.0 + g * (g + _k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }

    // v1 is the band-pass output and v2 the low-pass; the high-pass is what remains of the input.
    // SetCutoff must have run first, since the coefficients start at 0. The two integrator states
    // persist across cutoff changes.
    double Process(double input) {
        const double v3 = input - _ic2;
        const double v1 = _a1 * _ic1 + _a2 * v3;
        const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2.0 * v1 - _ic1;
        _ic2 = 2.0 * v2 - _ic2;
        switch (_type) {
        case FilterType::LowPass:
            return v2;
        case FilterType::HighPass:
            return input - _k * v1 - v2;
        case FilterType::BandPass:
            return v1;
        case FilterType::None:
            break;
        }
        return input;
    }

private:
    FilterType _type;
    double _k;
    double _a1 = 0, _a2 = 0, _a3 = 0;
    double _ic1 = 0, _ic2 = 0;
};

// Exponential glide from `from` to `to` over `seconds`, then holding `to`.
double Glide(double from, double to, double t, double seconds) {
    // Equal ratios in equal times, as pitch is heard: from 400 to 100 over 1 s passes 200 at 0.5
    // s. Both ends must be above 0. A time of 0 goes straight to the target.
    if (from == to || !(seconds > 0.0)) {
        return to;
    }
    return from * std::pow(to / from, std::min(t / seconds, 1.0));
}

// Mixes in the layer and event numbers so that noise layers, and repeated notes in a sequence, do
// not all start from the variant's seed. The unsigned arithmetic may wrap.
std::uint64_t NoiseSeed(std::uint64_t variantSeed, std::size_t layer, std::size_t event) {
    return variantSeed * 0x9E3779B97F4A7C15ULL + layer * 0xBF58476D1CE4E5B9ULL +
           event * 0x94D049BB133111EBULL;
}

int EchoRepeats(const SoundRecipe& recipe) {
    const double feedback = recipe.Repeats.Feedback;
    if (!(feedback > 0.0)) {
        return 1;
    }
    return 1 + static_cast<int>(std::ceil(std::log(EchoFloor) / std::log(feedback)));
}

double EchoTail(const SoundRecipe& recipe) {
    const SoundRecipe::Echo& echo = recipe.Repeats;
    if (!(echo.Mix > 0.0f)) {
        return 0.0;
    }
    // The last repeat starts this long after the dry mix and lasts as long, so adding it to the
    // dry end leaves room for it.
    return echo.Delay * EchoRepeats(recipe);
}

// The outer index is the layer's index in the recipe, which FrameCountOf and Run rely on to pair
// events with layers.
std::vector<std::vector<NoteEvent>> EventsOfLayers(const SoundRecipe& recipe) {
    std::vector<std::vector<NoteEvent>> events;
    for (const Layer& layer : recipe.Layers) {
        events.push_back(EventsOf(layer));
    }
    return events;
}

// Frames of a variant's clip: its pitch changes none of them, so measuring needs no rendering.
std::size_t FrameCountOf(const SoundRecipe& recipe, const std::vector<std::vector<NoteEvent>>& events) {
    // A fixed length wins even when notes ring longer; otherwise the clip ends with the latest
    // release plus the echo tail.
    double length = recipe.Length;
    if (!(length > 0.0)) {
        double end = 0.0;
        for (std::size_t l = 0; l < events.size(); ++l) {
            for (const NoteEvent& event : events[l]) {
                end = std::max(end, event.start + event.gate + recipe.Layers[l].Env.Release);
            }
        }
        length = end + EchoTail(recipe);
    }
    return static_cast<std::size_t>(std::ceil(length * recipe.SampleRate));
}

std::string ClipName(const SoundRecipe& recipe, std::size_t variant) {
    // Variants are indexed from 0 but named from 1, so variant 0 of "Click" is "Click/1".
    if (variant >= recipe.Variants.size()) {
        throw SoundRecipeError(fmt::format("sound recipe \"{}\" has no variant {} (it has {})", recipe.Name,
                                           variant + 1, recipe.Variants.size()));
    }
    return fmt::format("{}/{}", recipe.Name, variant + 1);
}

// Holds references to the recipe and the variant, so both must outlive it.
class Renderer {
public:
    Renderer(const SoundRecipe& recipe, const SoundRecipe::Variant& variant)
        : _recipe(recipe), _variant(variant), _rate(recipe.SampleRate) {}

    std::vector<float> Run() {
        const std::vector<std::vector<NoteEvent>> events = EventsOfLayers(_recipe);
        _out.assign(FrameCountOf(_recipe, events), 0.0);
        for (std::size_t l = 0; l < _recipe.Layers.size(); ++l) {
            for (std::size_t e = 0; e < events[l].size(); ++e) {
                RenderNote(_recipe.Layers[l], events[l][e], NoiseSeed(_variant.Seed, l, e));
            }
        }
        // The echo comes before normalizing so that its repeats count towards the peak, and DC
        // removal does too because it shifts the peak. The fades come last, as they can only lower
        // it. A loop gets none: they would leave a dip at the seam.
        AddEcho();
        RemoveDc();
        Normalize();
        if (!_recipe.Loop) {
            FadeEdges();
        }
        return std::vector<float>(_out.begin(), _out.end());
    }

private:
    // Where a note writes into the mix: in a loop it wraps round to the start, otherwise whatever falls
    // past the end is dropped.
    class MixCursor {
    public:
        MixCursor(std::vector<double>& out, std::size_t index, bool wrap) : _out(out), _wrap(wrap) {
            // A start past the end of a loop lands inside it: frame 50000 of a 44100-frame loop is
            // 5900. The empty test avoids a modulo by 0.
            _index = wrap && !out.empty() ? index % out.size() : index;
        }
        bool Add(double value) {
            // False tells the caller that nothing more of this note or repeat can land. With
            // wrapping on, that happens only for an empty buffer.
            if (_index >= _out.size()) {
                return false;
            }
            _out[_index] += value;
            if (++_index == _out.size() && _wrap) {
                _index = 0;
            }
            return true;
        }

    private:
        std::vector<double>& _out;
        std::size_t _index;
        bool _wrap;
    };

    // Pitch, cutoff and envelope move at a control rate of one value per block; the envelope is
    // interpolated across the block, so it has no steps, and the cost stays far below one transcendental
    // call per sample.
    void RenderNote(const Layer& layer, const NoteEvent& event, std::uint64_t seed) {
        const EnvelopeShape envelope(layer.Env, event.gate);
        const double pitch = _variant.Pitch;
        const double startFrequency = event.frequency * pitch;
        // The sweep is applied as a ratio, so all notes of a sequence glide by the same interval:
        // with 440 to 220 in the layer, a 660 Hz note ends at 330.
        const double endFrequency = startFrequency * (layer.FrequencyEnd / layer.Frequency);
        const double sweepTime = layer.SweepTime > 0.0f ? layer.SweepTime : event.gate;
        const double length = envelope.Length();
        const bool filtered = layer.Filt.Type != FilterType::None;
        // The cutoff moves with the variant's pitch, which keeps the tone colour alike across
        // variants.
        const double cutoffStart = layer.Filt.Cutoff * pitch;
        const double cutoffEnd = layer.Filt.CutoffEnd * pitch;

        Oscillator oscillator(layer.Wave, layer.Duty, seed);
        StateVariableFilter filter(layer.Filt.Type, layer.Filt.Q);
        const auto first = static_cast<std::size_t>(std::llround(event.start * _rate));
        const auto count = static_cast<std::size_t>(std::ceil(length * _rate));
        MixCursor cursor(_out, first, _recipe.Loop);
        double levelAtBlockEnd = envelope.At(0.0);
        for (std::size_t block = 0; block < count; block += ControlBlock) {
            const double t = static_cast<double>(block) / _rate;
            double frequency = Glide(startFrequency, endFrequency, t, sweepTime);
            if (layer.Vib.Depth > 0.0f) {
                // Depth is in semitones, so the swing is a ratio: a depth of 12 doubles the
                // frequency at the crest and halves it at the trough.
                frequency *= std::exp2(layer.Vib.Depth * std::sin(TwoPi * layer.Vib.Rate * t) / 12.0);
            }
            const double step = frequency / _rate;
            if (filtered) {
                // Runs over the whole note with its release, whereas the pitch sweep defaults to
                // the gate.
                filter.SetCutoff(Glide(cutoffStart, cutoffEnd, t, length), _rate);
            }
            // Each block starts at the level where the last one ended. Going from 0.2 to 0.6 adds
            // 0.05 per sample, and the next block opens at 0.6.
            const double levelAtBlockStart = levelAtBlockEnd;
            levelAtBlockEnd = envelope.At(static_cast<double>(block + ControlBlock) / _rate);
            const double levelStep = (levelAtBlockEnd - levelAtBlockStart) / ControlBlock;
            // The last block may be short: 20 samples run as 8, 8 and 4.
            const std::size_t end = std::min(count, block + ControlBlock);
            for (std::size_t i = block; i < end; ++i) {
                double value = oscillator.Next(step);
                if (filtered) {
                    value = filter.Process(value);
                }
                const double level = levelAtBlockStart + levelStep * static_cast<double>(i - block);
                if (!cursor.Add(value * level * layer.Gain)) {
                    return;
                }
            }
        }
    }

    // Repeats of the dry mix, each delay later and feedback times quieter.
    void AddEcho() {
        const SoundRecipe::Echo& echo = _recipe.Repeats;
        if (!(echo.Mix > 0.0f) || _out.empty()) {
            return;
        }
        // The repeats are added from a copy; reading _out while adding to it would echo the echoes
        // again, on top of the feedback already in level.
        const std::vector<double> dry = _out;
        const auto delay = static_cast<std::size_t>(std::llround(echo.Delay * _rate));
        double level = echo.Mix;
        for (int repeat = 1; repeat <= EchoRepeats(_recipe); ++repeat, level *= echo.Feedback) {
            MixCursor cursor(_out, delay * static_cast<std::size_t>(repeat), _recipe.Loop);
            for (double sample : dry) {
                if (!cursor.Add(sample * level)) {
                    break;
                }
            }
        }
    }

    // A one-pole high-pass at a few hertz. A loop is run through twice, so the filter's state at its start
    // is the one its end leaves, and the seam stays smooth.
    void RemoveDc() {
        // The pole of the filter, just below 1: about 0.997 at a rate of 44100. The lower the
        // corner, the closer to 1.
        const double r = 1.0 - TwoPi * DcCornerHz / _rate;
        double previousIn = 0.0;
        double previousOut = 0.0;
        const int passes = _recipe.Loop ? 2 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            // The first pass over a loop only settles the state. Writing its output back would
            // make the second pass filter the sound twice.
            const bool keep = pass == passes - 1;
            for (double& sample : _out) {
                const double y = sample - previousIn + r * previousOut;
                previousIn = sample;
                previousOut = y;
                if (keep) {
                    sample = y;
                }
            }
        }
    }

    void Normalize() {
        double peak = 0.0;
        for (double sample : _out) {
            peak = std::max(peak, std::abs(sample));
        }
        // A silent mix stays as it is, since there is no peak to divide by. Otherwise the scale
        // works both ways: a peak of 0.2 with a target of 0.8 gives 4. Layer gains therefore set
        // the balance between layers, not the final loudness.
        if (peak > 0.0) {
            const double scale = _recipe.Peak / peak;
            for (double& sample : _out) {
                sample *= scale;
            }
        }
    }

    void FadeEdges() {
        // At 44100 this is 22 samples, and 220 for the fade-out; a shorter clip limits both to its
        // size. Index 0 is multiplied by 0, so the first and last samples become silent.
        const std::size_t fadeIn = std::min(_out.size(), static_cast<std::size_t>(FadeInSeconds * _rate));
        for (std::size_t i = 0; i < fadeIn; ++i) {
            _out[i] *= static_cast<double>(i) / static_cast<double>(fadeIn);
        }
        const std::size_t fadeOut = std::min(_out.size(), static_cast<std::size_t>(FadeOutSeconds * _rate));
        for (std::size_t i = 0; i < fadeOut; ++i) {
            _out[_out.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fadeOut);
        }
    }

    const SoundRecipe& _recipe;
    const SoundRecipe::Variant& _variant;
    double _rate;
    // The mix is summed in double and may go far beyond 1 until Normalize; it is narrowed to float
    // when Run returns.
    std::vector<double> _out;
};

} // namespace

std::shared_ptr<const AudioClip> Synthesizer::Render(const SoundRecipe& recipe, std::size_t variant) {
    // Must come first: ClipName throws for a variant out of range, before the unchecked index
    // below.
    std::string name = ClipName(recipe, variant);
    Renderer renderer(recipe, recipe.Variants[variant]);
    return std::make_shared<const AudioClip>(std::move(name), recipe.SampleRate, renderer.Run());
}

// Gives the name, rate and frame count a render would have, at the cost of listing the notes.
std::shared_ptr<const AudioClip> Synthesizer::Measure(const SoundRecipe& recipe, std::size_t variant) {
    return AudioClip::WithoutSamples(ClipName(recipe, variant), recipe.SampleRate,
                                     FrameCountOf(recipe, EventsOfLayers(recipe)));
}

} // namespace engine
