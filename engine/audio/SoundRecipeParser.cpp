/*
 * Turns JSON text into SoundRecipe values, stopping at the first fault with a SoundRecipeError
 * that names its place. Parse reads the root object, ReadRecipe descends into variants, echo and
 * layers, and ReadLayer goes on into envelope, filter, vibrato and pattern. Objects are wrapped in
 * a FieldReader, which rejects unknown fields as it is built and checks type and range in its
 * typed reads. An absent optional object leaves its struct at the defaults. Some defaults come
 * from values read just before them, so the order of the reads matters.
 */
#include "engine/audio/SoundRecipeParser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/SoundRecipeError.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Stands for "no upper limit", yet Contains still compares with it, so a number too large for a
// float is refused before it is narrowed.
constexpr float Unbounded = std::numeric_limits<float>::max();

// Accepted values of a number field: [Min, Max], or (Min, Max] when MinExclusive.
struct Bounds {
    float Min;
    float Max = Unbounded;
    bool MinExclusive = false;

    bool Contains(double v) const { return (MinExclusive ? v > Min : v >= Min) && v <= Max; }
    std::string Describe() const {
        const std::string low = MinExclusive ? fmt::format("above {}", Min) : fmt::format("at least {}", Min);
        return Max == Unbounded ? low : fmt::format("{} and at most {}", low, Max);
    }
};

constexpr Bounds NonNegative{0.0f};
constexpr Bounds Positive{0.0f, Unbounded, true};
constexpr Bounds UnitInterval{0.0f, 1.0f};

// The fields of one JSON object, read with the place they come from, so every fault names it.
class FieldReader {
public:
    // Keeps a reference to the JSON object, so the parsed tree must outlive the reader. The
    // allowed names are needed only here. _place is set before the body runs, which lets Fail use
    // it already.
    FieldReader(const Json& object, std::string place, std::initializer_list<std::string_view> allowed)
        : _object(object), _place(std::move(place)) {
        if (!object.is_object()) {
            Fail("must be an object");
        }
        for (const auto& [key, value] : object.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                Fail(fmt::format("unknown field \"{}\"", key));
            }
        }
    }

    // Being noreturn, it lets the checks below go straight on to the value they have just tested.
    [[noreturn]] void Fail(std::string_view message) const {
        throw SoundRecipeError(_place + ": " + std::string(message));
    }
    const std::string& Place() const { return _place; }
    // A field written as null counts as present, so it fails the type check instead of taking the
    // default.
    bool Has(std::string_view key) const { return _object.contains(key); }
    const Json& At(std::string_view key) const { return _object.at(key); }

    // The default skips the bounds check; the caller must pass one that makes sense for the field.
    float Number(std::string_view key, float def, Bounds bounds) const {
        return Has(key) ? RequiredNumber(key, bounds) : def;
    }

    float RequiredNumber(std::string_view key, Bounds bounds) const {
        if (!Has(key)) {
            Fail(fmt::format("missing \"{}\"", key));
        }
        const Json& value = At(key);
        if (!value.is_number()) {
            Fail(fmt::format("\"{}\" must be a number", key));
        }
        // Checked as a double and narrowed afterwards: 1e300 is turned away here, while as a float
        // it would no longer fit.
        const double number = value.get<double>();
        if (!std::isfinite(number) || !bounds.Contains(number)) {
            Fail(fmt::format("\"{}\" is {}; it must be {}", key, number, bounds.Describe()));
        }
        return static_cast<float>(number);
    }

    long long Integer(std::string_view key, long long def, long long min, long long max) const {
        if (!Has(key)) {
            return def;
        }
        const Json& value = At(key);
        // A number with a fraction part or exponent is a float to the JSON library, so 2.0 is
        // refused just as 2.5 is.
        if (!value.is_number_integer()) {
            Fail(fmt::format("\"{}\" must be a whole number", key));
        }
        // An unsigned value past the long long range turns negative here: 18446744073709551615
        // becomes -1. The callers in this file pass minimums of 0 or more, so such a value fails
        // the range check.
        const long long number = value.get<long long>();
        if (number < min || number > max) {
            Fail(fmt::format("\"{}\" is {}; it must be from {} to {}", key, number, min, max));
        }
        return number;
    }

    bool Bool(std::string_view key, bool def) const {
        if (!Has(key)) {
            return def;
        }
        if (!At(key).is_boolean()) {
            Fail(fmt::format("\"{}\" must be true or false", key));
        }
        return At(key).get<bool>();
    }

    std::string Text(std::string_view key) const {
        if (!Has(key)) {
            Fail(fmt::format("missing \"{}\"", key));
        }
        if (!At(key).is_string()) {
            Fail(fmt::format("\"{}\" must be text", key));
        }
        return At(key).get<std::string>();
    }

    // Text that must be one of the names given; returns its index.
    template <std::size_t N>
    std::size_t Choice(std::string_view key, const std::array<std::string_view, N>& names) const {
        // The index is cast to an enum by the callers, so the order of the names is part of the
        // contract.
        const std::string value = Text(key);
        auto it = std::find(names.begin(), names.end(), value);
        if (it == names.end()) {
            std::string list;
            for (std::string_view name : names) {
                list += (list.empty() ? "" : ", ") + std::string(name);
            }
            Fail(fmt::format("\"{}\" is \"{}\"; it must be one of {}", key, value, list));
        }
        return static_cast<std::size_t>(it - names.begin());
    }

private:
    const Json& _object;
    std::string _place;
};

// Same order as Waveform, because ReadLayer casts the index directly; a new wave must go at the
// same position in both.
constexpr std::array<std::string_view, 5> WaveNames{"sine", "square", "triangle", "saw", "noise"};
// FilterType without its first value, None, which is expressed by leaving the filter out.
// ReadFilter adds 1 to make up for it: "highpass" has index 1 and becomes 2, HighPass.
constexpr std::array<std::string_view, 3> FilterNames{"lowpass", "highpass", "bandpass"};

// Every field is optional, so a recipe may give just "decay" and keep the struct's other values.
SoundRecipe::Envelope ReadEnvelope(const FieldReader& layer) {
    SoundRecipe::Envelope envelope;
    if (!layer.Has("envelope")) {
        return envelope;
    }
    FieldReader f(layer.At("envelope"), layer.Place() + ", envelope",
                  {"attack", "decay", "sustain", "release", "curve"});
    envelope.Attack = f.Number("attack", envelope.Attack, NonNegative);
    envelope.Decay = f.Number("decay", envelope.Decay, NonNegative);
    envelope.Sustain = f.Number("sustain", envelope.Sustain, UnitInterval);
    envelope.Release = f.Number("release", envelope.Release, NonNegative);
    envelope.Curve = f.Number("curve", envelope.Curve, Bounds{0.1f, 20.0f});
    return envelope;
}

// Without a "filter" object the type stays None, and the synthesizer then skips filtering for the
// layer.
SoundRecipe::Filter ReadFilter(const FieldReader& layer) {
    SoundRecipe::Filter filter;
    if (!layer.Has("filter")) {
        return filter;
    }
    FieldReader f(layer.At("filter"), layer.Place() + ", filter", {"type", "cutoff", "cutoffEnd", "q"});
    filter.Type = static_cast<FilterType>(f.Choice("type", FilterNames) + 1);
    filter.Cutoff = f.RequiredNumber("cutoff", Bounds{10.0f, 22000.0f});
    // Defaults to the cutoff just read, not to the struct's value, so a filter without "cutoffEnd"
    // stays still. "cutoff" must therefore be read first.
    filter.CutoffEnd = f.Number("cutoffEnd", filter.Cutoff, Bounds{10.0f, 22000.0f});
    filter.Q = f.Number("q", filter.Q, Bounds{0.1f, 20.0f});
    return filter;
}

SoundRecipe::Vibrato ReadVibrato(const FieldReader& layer) {
    SoundRecipe::Vibrato vibrato;
    if (!layer.Has("vibrato")) {
        return vibrato;
    }
    FieldReader f(layer.At("vibrato"), layer.Place() + ", vibrato", {"rate", "depth"});
    vibrato.Rate = f.RequiredNumber("rate", Positive);
    vibrato.Depth = f.RequiredNumber("depth", Bounds{0.0f, 12.0f});
    return vibrato;
}

// Fills the layer's notes from its pattern.
void ReadPattern(const FieldReader& f, SoundRecipe::Layer& layer) {
    // Splits at any run of whitespace, and each token takes one step. "C4 - . x" gives C4 at step
    // 0 with length 2, a rest at step 2, a note at step 3 and a StepCount of 4.
    std::istringstream tokens(f.Text("pattern"));
    std::string token;
    int step = 0;
    for (; tokens >> token; ++step) {
        if (token == ".") {
            continue;
        }
        if (token == "-") {
            // A hold is valid only when the last note ends exactly at this step. In "C4 . -" the
            // note ends at step 1 but the hold is at step 2, so it fails; so does a hold before
            // any note.
            if (layer.Notes.empty() ||
                layer.Notes.back().StartStep + layer.Notes.back().LengthSteps != step) {
                f.Fail(fmt::format("pattern step {}: \"-\" holds nothing", step + 1));
            }
            ++layer.Notes.back().LengthSteps;
            continue;
        }
        // "x" needs layer.Frequency to be filled in already. It cannot be mistaken for a note
        // name, since those begin with A to G. NoteFrequency returns 0 for bad text, which the
        // next check turns into an error.
        const float frequency = token == "x" ? layer.Frequency : SoundRecipeParser::NoteFrequency(token);
        if (!(frequency > 0.0f)) {
            f.Fail(fmt::format("pattern step {}: \"{}\" is not a note", step + 1, token));
        }
        layer.Notes.push_back({frequency, step, 1});
    }
    // With no notes, IsSequence would be false and the layer would sound as a single tone of
    // default duration.
    if (layer.Notes.empty()) {
        f.Fail("the pattern has no notes");
    }
    // Counts rests at the end too, so a repeat begins after them.
    layer.StepCount = step;
}

SoundRecipe::Layer ReadLayer(const Json& json, const std::string& place) {
    FieldReader f(json, place,
                  {"wave", "freq", "freqEnd", "sweepTime", "duty", "start", "duration", "gain", "envelope",
                   "filter", "vibrato", "step", "pattern", "repeat", "gate"});
    SoundRecipe::Layer layer;
    layer.Wave = static_cast<Waveform>(f.Choice("wave", WaveNames));
    layer.Frequency = f.Number("freq", layer.Frequency, Bounds{1.0f, 20000.0f});
    // Defaults to the layer's own frequency, which means no sweep. In a sequence the synthesizer
    // uses the ratio of the two, so 440 to 220 makes each note fall an octave.
    layer.FrequencyEnd = f.Number("freqEnd", layer.Frequency, Bounds{1.0f, 20000.0f});
    layer.SweepTime = f.Number("sweepTime", 0.0f, NonNegative);
    layer.Duty = f.Number("duty", layer.Duty, Bounds{0.05f, 0.95f});
    layer.Start = f.Number("start", 0.0f, NonNegative);
    layer.Gain = f.Number("gain", layer.Gain, Bounds{0.0f, 4.0f});
    layer.Env = ReadEnvelope(f);
    layer.Filt = ReadFilter(f);
    layer.Vib = ReadVibrato(f);
    // A layer is either a sequence or a single tone. Fields of the other kind raise an error,
    // since they would have no effect.
    if (f.Has("pattern")) {
        if (f.Has("duration")) {
            f.Fail("a sequence takes its note lengths from \"step\"; \"duration\" does not apply");
        }
        layer.StepSeconds = f.RequiredNumber("step", Positive);
        layer.Repeat = static_cast<int>(f.Integer("repeat", 1, 1, 256));
        layer.Gate = f.Number("gate", layer.Gate, Bounds{0.0f, 1.0f, true});
        // Comes after "freq" has been read, as "x" tokens copy that value.
        ReadPattern(f, layer);
    } else {
        for (std::string_view key : {"step", "repeat", "gate"}) {
            if (f.Has(key)) {
                f.Fail(fmt::format("\"{}\" needs a \"pattern\"", key));
            }
        }
        layer.Duration = f.RequiredNumber("duration", Positive);
    }
    return layer;
}

// Without "variants" the recipe still gets one, with the struct's pitch and seed, so the list
// returned has at least one entry.
std::vector<SoundRecipe::Variant> ReadVariants(const FieldReader& recipe) {
    if (!recipe.Has("variants")) {
        return {SoundRecipe::Variant{}};
    }
    const Json& list = recipe.At("variants");
    if (!list.is_array() || list.empty()) {
        recipe.Fail("\"variants\" must be a list of at least one variant");
    }
    std::vector<SoundRecipe::Variant> variants;
    for (std::size_t i = 0; i < list.size(); ++i) {
        FieldReader f(list[i], fmt::format("{}, variant {}", recipe.Place(), i + 1), {"pitch", "seed"});
        SoundRecipe::Variant variant;
        variant.Pitch = f.Number("pitch", variant.Pitch, Bounds{0.25f, 4.0f});
        // The default seed is the variant's position counted from 1, so variants that differ in
        // nothing else still get different noise.
        variant.Seed = static_cast<std::uint64_t>(
            f.Integer("seed", static_cast<long long>(i + 1), 0, std::numeric_limits<long long>::max()));
        variants.push_back(variant);
    }
    return variants;
}

// Without an "echo" object Mix stays 0, which the synthesizer takes as no echo.
SoundRecipe::Echo ReadEcho(const FieldReader& recipe) {
    SoundRecipe::Echo echo;
    if (!recipe.Has("echo")) {
        return echo;
    }
    FieldReader f(recipe.At("echo"), recipe.Place() + ", echo", {"delay", "feedback", "mix"});
    echo.Delay = f.RequiredNumber("delay", Bounds{0.001f, 2.0f});
    // The limit below 1 makes the repeats die away; the synthesizer derives their number from the
    // logarithm of this value and needs it to be negative.
    echo.Feedback = f.Number("feedback", 0.0f, Bounds{0.0f, 0.9f});
    echo.Mix = f.RequiredNumber("mix", UnitInterval);
    return echo;
}

SoundRecipe ReadRecipe(const std::string& name, const Json& json, int sampleRate) {
    FieldReader f(json, fmt::format("sound recipe \"{}\"", name),
                  {"loop", "length", "peak", "variants", "echo", "layers"});
    SoundRecipe recipe;
    recipe.Name = name;
    recipe.SampleRate = sampleRate;
    recipe.Loop = f.Bool("loop", false);
    recipe.Length = f.Number("length", 0.0f, Bounds{0.0f, 120.0f});
    // The layers' tails wrap inside a loop, so its length cannot be worked out from where they
    // end.
    if (recipe.Loop && !(recipe.Length > 0.0f)) {
        f.Fail("a loop needs a \"length\"");
    }
    recipe.Peak = f.Number("peak", recipe.Peak, Bounds{0.0f, 0.99f, true});
    recipe.Variants = ReadVariants(f);
    recipe.Repeats = ReadEcho(f);
    // The presence test must come first, as At throws the JSON library's own exception for a
    // missing key.
    if (!f.Has("layers") || !f.At("layers").is_array() || f.At("layers").empty()) {
        f.Fail("\"layers\" must be a list of at least one layer");
    }
    const Json& layers = f.At("layers");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        recipe.Layers.push_back(ReadLayer(layers[i], fmt::format("{}, layer {}", f.Place(), i + 1)));
    }
    return recipe;
}

} // namespace

std::vector<SoundRecipe> SoundRecipeParser::Parse(std::string_view text, std::string_view sourceName) {
    // Owns the whole tree that the readers below refer to, so it has to live until the last recipe
    // is read.
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        throw SoundRecipeError(fmt::format("sound recipes {}: not valid JSON ({})", sourceName, e.what()));
    }
    FieldReader top(root, fmt::format("sound recipes {}", sourceName), {"sampleRate", "sounds"});
    const int sampleRate = static_cast<int>(top.Integer("sampleRate", 44100, 8000, 96000));
    if (!top.Has("sounds") || !top.At("sounds").is_object()) {
        top.Fail("\"sounds\" must be an object of named recipes");
    }
    std::vector<SoundRecipe> recipes;
    // ordered_json keeps the order of the text, so the recipes come out as written. A fault in one
    // throws and no partial list is returned.
    for (const auto& [name, json] : top.At("sounds").items()) {
        if (name.empty()) {
            top.Fail("a recipe has an empty name");
        }
        recipes.push_back(ReadRecipe(name, json, sampleRate));
    }
    return recipes;
}

// Takes a capital letter, an optional # or b, and one octave digit. "Bb2" is 11 - 1 = 10 semitones
// above C2, so number 3 * 12 + 10 = 46 and about 116.5 Hz.
float SoundRecipeParser::NoteFrequency(std::string_view name) {
    static constexpr std::array<int, 7> Semitones{9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return 0.0f;
    }
    int semitone = Semitones[static_cast<std::size_t>(name[0] - 'A')];
    std::size_t pos = 1;
    if (name[pos] == '#' || name[pos] == 'b') {
        semitone += name[pos] == '#' ? 1 : -1;
        ++pos;
    }
    // For "C#" pos equals the length, which substr allows; the empty rest then fails the size
    // test.
    const std::string_view octaveText = name.substr(pos);
    if (octaveText.size() != 1 || octaveText[0] < '0' || octaveText[0] > '9') {
        return 0.0f;
    }
    // MIDI numbering, where A4 is (4 + 1) * 12 + 9 = 69, the 440 Hz reference. An accidental may
    // cross the octave: "Cb4" gives 59, the same as "B3".
    const int midi = (octaveText[0] - '0' + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

} // namespace engine
