/*
 * Feeds JSON text to SoundRecipeParser and checks both what it builds and what it says when it
 * refuses. Small helpers wrap fragments into a complete document, so a case spells out just the
 * part it is about. The faulty texts form one parameterized table matched by message fragment,
 * while the valid ones are compared field by field, including the defaults filled in for fields
 * left out. Note names are also checked directly through NoteFrequency.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/SoundRecipeError.h"
#include "engine/audio/SoundRecipeParser.h"

namespace {

using engine::SoundRecipe;
using engine::SoundRecipeError;
using engine::SoundRecipeParser;

// Takes the inside of the "sounds" object, so several recipes can be passed as one comma-separated
// string. The rate of 22050 set here is the one ReadsATone expects to find in the recipe.
std::string Sounds(const std::string& recipes) {
    return R"({"sampleRate": 22050, "sounds": {)" + recipes + "}}";
}

// The argument goes into the list as it is and must bring its own braces. It may therefore hold
// more than one layer, as the case with a fault in layer 2 does.
std::string OneLayer(const std::string& layer) {
    return Sounds(R"("Hit": {"layers": [)" + layer + "]}");
}

// The message of the error the text raises, or a note that it raised none.
std::string ErrorOf(const std::string& text) {
    try {
        // The source name given here reappears in errors about the document as a whole, such as
        // "sound recipes Sound/test: not valid JSON"; faults inside a recipe name the recipe
        // instead.
        SoundRecipeParser::Parse(text, "Sound/test");
    } catch (const SoundRecipeError& e) {
        return e.what();
    }
    return "(no error)";
}

// One row of the table: a label for the failure output, the whole document to parse, and a
// fragment its error must contain.
struct BadRecipe {
    const char* what;
    std::string text;
    const char* message;
};

class BadRecipeTest : public testing::TestWithParam<BadRecipe> {};

TEST_P(BadRecipeTest, IsAClearErrorNamingTheRecipe) {
    const BadRecipe& bad = GetParam();
    // A fragment is enough, so a row can leave out the parts of the message it isn't about. Text
    // that parses without error yields "(no error)", which contains none of the fragments and so
    // fails.
    EXPECT_NE(ErrorOf(bad.text).find(bad.message), std::string::npos)
        << bad.what << "\nexpected: " << bad.message << "\ngot: " << ErrorOf(bad.text);
}

// The fields of a valid layer without the braces, so that a case can append one more field and
// have that field be the only fault.
const std::string Tone = R"("wave": "sine", "duration": 0.1)";

// Rows run from the document inward to recipe, layer, envelope, filter and pattern, then back to
// recipe-level fields. Positions in messages count from 1: in "C4 H4" the bad note is step 2. A
// hold needs a sounding note right before it, so "C4 . -" fails at step 3, after the rest. The
// last two rows put the fault behind a valid layer or recipe, which shows that the number or name
// belongs to the faulty item and not to the first one.
INSTANTIATE_TEST_SUITE_P(
    Recipes, BadRecipeTest,
    testing::Values(
        BadRecipe{"not JSON", "{\"sounds\": ", "sound recipes Sound/test: not valid JSON"},
        BadRecipe{"unknown top field", R"({"sound": {}})",
                  "sound recipes Sound/test: unknown field \"sound\""},
        BadRecipe{"no sounds", R"({"sampleRate": 44100})", "\"sounds\" must be an object"},
        BadRecipe{"sample rate out of range", R"({"sampleRate": 100, "sounds": {}})",
                  "\"sampleRate\" is 100"},
        BadRecipe{"no layers", Sounds(R"("Hit": {"peak": 0.5})"),
                  "sound recipe \"Hit\": \"layers\" must be a list"},
        BadRecipe{"recipe not an object", Sounds(R"("Hit": [])"), "sound recipe \"Hit\": must be an object"},
        BadRecipe{
            "unknown wave", OneLayer(R"({"wave": "sin", "duration": 0.1})"),
            "sound recipe \"Hit\", layer 1: \"wave\" is \"sin\"; it must be one of sine, square, triangle, "
            "saw, noise"},
        BadRecipe{"wave not text", OneLayer(R"({"wave": 3, "duration": 0.1})"), "\"wave\" must be text"},
        BadRecipe{"misspelt field", OneLayer("{" + Tone + R"(, "frq": 440})"),
                  "sound recipe \"Hit\", layer 1: unknown field \"frq\""},
        BadRecipe{"negative duration", OneLayer(R"({"wave": "sine", "duration": -0.1})"),
                  "\"duration\" is -0.1; it must be above 0"},
        BadRecipe{"tone without duration", OneLayer(R"({"wave": "sine"})"), "layer 1: missing \"duration\""},
        BadRecipe{"number as text", OneLayer("{" + Tone + R"(, "freq": "440"})"),
                  "\"freq\" must be a number"},
        BadRecipe{"sustain above 1", OneLayer("{" + Tone + R"(, "envelope": {"sustain": 2}})"),
                  "sound recipe \"Hit\", layer 1, envelope: \"sustain\" is 2"},
        BadRecipe{"unknown filter", OneLayer("{" + Tone + R"(, "filter": {"type": "notch", "cutoff": 500}})"),
                  "layer 1, filter: \"type\" is \"notch\""},
        BadRecipe{"filter without cutoff", OneLayer("{" + Tone + R"(, "filter": {"type": "lowpass"}})"),
                  "layer 1, filter: missing \"cutoff\""},
        BadRecipe{"bad note", OneLayer(R"({"wave": "sine", "step": 0.1, "pattern": "C4 H4"})"),
                  "layer 1: pattern step 2: \"H4\" is not a note"},
        BadRecipe{"hold at the start", OneLayer(R"({"wave": "sine", "step": 0.1, "pattern": "- C4"})"),
                  "pattern step 1: \"-\" holds nothing"},
        BadRecipe{"hold after a rest", OneLayer(R"({"wave": "sine", "step": 0.1, "pattern": "C4 . -"})"),
                  "pattern step 3: \"-\" holds nothing"},
        BadRecipe{"pattern of rests", OneLayer(R"({"wave": "sine", "step": 0.1, "pattern": ". ."})"),
                  "the pattern has no notes"},
        BadRecipe{"pattern with duration",
                  OneLayer(R"({"wave": "sine", "step": 0.1, "pattern": "C4", "duration": 1})"),
                  "\"duration\" does not apply"},
        BadRecipe{"step without pattern", OneLayer("{" + Tone + R"(, "step": 0.1})"),
                  "\"step\" needs a \"pattern\""},
        BadRecipe{"loop without length", Sounds(R"("Music": {"loop": true, "layers": [{)" + Tone + "}]}"),
                  "sound recipe \"Music\": a loop needs a \"length\""},
        BadRecipe{"no variants", Sounds(R"("Hit": {"variants": [], "layers": [{)" + Tone + "}]}"),
                  "\"variants\" must be a list of at least one variant"},
        BadRecipe{"fractional seed",
                  Sounds(R"("Hit": {"variants": [{"seed": 1.5}], "layers": [{)" + Tone + "}]}"),
                  "sound recipe \"Hit\", variant 1: \"seed\" must be a whole number"},
        BadRecipe{"peak at clipping", Sounds(R"("Hit": {"peak": 1.2, "layers": [{)" + Tone + "}]}"),
                  "\"peak\" is 1.2; it must be above 0 and at most 0.99"},
        BadRecipe{"fault in a later layer", OneLayer("{" + Tone + R"(}, {"wave": "saw", "duration": 0})"),
                  "sound recipe \"Hit\", layer 2: \"duration\" is 0"},
        BadRecipe{"fault in a later recipe",
                  Sounds(R"("Good": {"layers": [{)" + Tone + R"(}]}, "Bad": {"layers": [{"wave": "hum"}]})"),
                  "sound recipe \"Bad\", layer 1: \"wave\" is \"hum\""}));

TEST(SoundRecipeParserTest, ReadsATone) {
    const auto recipes = SoundRecipeParser::Parse(
        Sounds(R"("Hit": {"peak": 0.5, "layers": [{"wave": "square", "freq": 200, "duration": 0.3,
                  "filter": {"type": "highpass", "cutoff": 800}}]})"),
        "test");
    ASSERT_EQ(recipes.size(), 1u);
    const SoundRecipe& hit = recipes[0];
    EXPECT_EQ(hit.Name, "Hit");
    EXPECT_EQ(hit.SampleRate, 22050);
    EXPECT_FALSE(hit.Loop);
    EXPECT_FLOAT_EQ(hit.Peak, 0.5f);
    ASSERT_EQ(hit.Variants.size(), 1u) << "a recipe without variants has one";
    ASSERT_EQ(hit.Layers.size(), 1u);
    const SoundRecipe::Layer& layer = hit.Layers[0];
    EXPECT_EQ(layer.Wave, engine::Waveform::Square);
    // The recipe gives no "freqEnd", so the end takes the start value of 200; a default of zero
    // would make each plain tone glide down. The filter's CutoffEnd follows its cutoff of 800 in
    // the same way.
    EXPECT_FLOAT_EQ(layer.FrequencyEnd, 200.0f) << "no sweep unless asked";
    EXPECT_FLOAT_EQ(layer.Duration, 0.3f);
    EXPECT_EQ(layer.Filt.Type, engine::FilterType::HighPass);
    EXPECT_FLOAT_EQ(layer.Filt.CutoffEnd, 800.0f);
    EXPECT_FALSE(layer.IsSequence());
}

// The pattern reads as step 0 C4, step 1 hold, step 2 rest, step 3 x, step 4 A4. The double space
// before A4 adds no step.
TEST(SoundRecipeParserTest, ReadsAPatternIntoNotesOnTheGrid) {
    const auto recipes = SoundRecipeParser::Parse(
        OneLayer(R"({"wave": "noise", "freq": 100, "step": 0.125, "repeat": 2, "pattern": "C4 - . x  A4"})"),
        "test");
    // at() throws on an empty list, so a parser that returned nothing would fail the test here
    // instead of reading out of bounds.
    const SoundRecipe::Layer& layer = recipes.at(0).Layers.at(0);
    ASSERT_TRUE(layer.IsSequence());
    // StepCount covers a single pass; the repeat is kept apart and doesn't multiply the steps or
    // the notes.
    EXPECT_EQ(layer.StepCount, 5);
    EXPECT_EQ(layer.Repeat, 2);
    ASSERT_EQ(layer.Notes.size(), 3u);
    EXPECT_NEAR(layer.Notes[0].Frequency, 261.63f, 0.01f);
    EXPECT_EQ(layer.Notes[0].StartStep, 0);
    // The hold lengthens the note before it and makes no note of its own: C4 fills steps 0 and 1.
    EXPECT_EQ(layer.Notes[0].LengthSteps, 2);
    EXPECT_FLOAT_EQ(layer.Notes[1].Frequency, 100.0f) << "x is the layer's own frequency";
    EXPECT_EQ(layer.Notes[1].StartStep, 3);
    EXPECT_FLOAT_EQ(layer.Notes[2].Frequency, 440.0f);
    EXPECT_EQ(layer.Notes[2].StartStep, 4);
}

// Zed is written before Alpha on purpose: a parser that went through a container sorted by name
// would return them the other way round.
TEST(SoundRecipeParserTest, KeepsTheOrderOfTheFile) {
    const auto recipes =
        SoundRecipeParser::Parse(Sounds(R"("Zed": {"layers": [{)" + Tone +
                                        R"(}]}, "Alpha": {"variants": [{"pitch": 1.5, "seed": 9}, {}],
                  "layers": [{)" + Tone +
                                        "}]}"),
                                 "test");
    ASSERT_EQ(recipes.size(), 2u);
    EXPECT_EQ(recipes[0].Name, "Zed");
    EXPECT_EQ(recipes[1].Name, "Alpha");
    ASSERT_EQ(recipes[1].Variants.size(), 2u);
    EXPECT_FLOAT_EQ(recipes[1].Variants[0].Pitch, 1.5f);
    EXPECT_EQ(recipes[1].Variants[0].Seed, 9u);
    // Positions count from 1, so the empty second variant gets seed 2, whatever seed the first one
    // set.
    EXPECT_EQ(recipes[1].Variants[1].Seed, 2u) << "a variant without a seed takes its position";
}

// Equal temperament around A4 = 440 Hz: C4 lies nine semitones below, 440 * 2^(-9/12) = 261.626,
// and an octave doubles the value. The octave number belongs to the letter before the accidental
// applies, so Cb4 is the B below C4, at 246.942. A name that can't be read gives 0: a wrong
// letter, lower case, no octave, or an octave of two digits.
TEST(SoundRecipeParserTest, NoteFrequencies) {
    struct Case {
        const char* name;
        float hertz;
    };
    for (const Case& c : {Case{"A4", 440.0f}, Case{"A5", 880.0f}, Case{"C4", 261.626f}, Case{"A#4", 466.164f},
                          Case{"Bb4", 466.164f}, Case{"Cb4", 246.942f}, Case{"E2", 82.407f},
                          Case{"C0", 16.352f}, Case{"H4", 0.0f}, Case{"C", 0.0f}, Case{"C10", 0.0f},
                          Case{"a4", 0.0f}, Case{"C#", 0.0f}, Case{"", 0.0f}}) {
        EXPECT_NEAR(SoundRecipeParser::NoteFrequency(c.name), c.hertz, 0.01f) << c.name;
    }
}

} // namespace
