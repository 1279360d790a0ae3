/*
 * Renders small recipes and measures the resulting samples by length, peak, mean, zero crossings
 * and energy in a time window, since the exact waveform isn't the point. Each body goes through
 * the real parser first, so defaults the recipe leaves out take part in the results. Comparisons
 * are mostly between two renders that differ in one setting, such as a filter, a seed or an echo.
 * Measure is held to the same lengths and names as Render, but without samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "engine/audio/SoundRecipeError.h"
#include "engine/audio/SoundRecipeParser.h"
#include "engine/audio/Synthesizer.h"

namespace {

using engine::SoundRecipe;
using engine::Synthesizer;

// Must equal the sampleRate written into the text in Recipe: the tests use it to turn seconds into
// sample positions.
constexpr int Rate = 22050;

// The parsed list is a temporary that dies with this statement, so the recipe is returned by value
// and not as a reference into it.
SoundRecipe Recipe(const std::string& body) {
    return engine::SoundRecipeParser::Parse(R"({"sampleRate": 22050, "sounds": {"Test": )" + body + "}}",
                                            "test")
        .at(0);
}

// Variants are indexed from 0 here, while clip names and error messages count them from 1.
std::vector<float> Render(const std::string& body, std::size_t variant = 0) {
    return Synthesizer::Render(Recipe(body), variant)->Samples();
}

float Peak(const std::vector<float>& s) {
    float peak = 0.0f;
    for (float x : s) {
        peak = std::max(peak, std::abs(x));
    }
    return peak;
}

// The start value 0.0 makes the sum run in double; a float start would lose precision over
// thousands of samples. The list must not be empty, or this divides zero by zero.
double Mean(const std::vector<float>& s) {
    return std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
}

// Serves as a rough pitch and brightness meter: a sine crosses twice per cycle. Zero counts as
// positive, so a stretch of silence adds no crossings.
int ZeroCrossings(const std::vector<float>& s) {
    int count = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        count += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    }
    return count;
}

// Energy of the samples from `from` seconds on.
double EnergyAfter(const std::vector<float>& s, double from, double to) {
    // The window is half open and cut off at the end of the clip: 0 to 0.1 s covers samples 0 to
    // 2204. A window wholly past the end gives 0.
    double energy = 0.0;
    for (auto i = static_cast<std::size_t>(from * Rate);
         i < std::min(s.size(), static_cast<std::size_t>(to * Rate)); ++i) {
        energy += static_cast<double>(s[i]) * s[i];
    }
    return energy;
}

TEST(SynthesizerTest, ClipLengthFollowsTheRecipe) {
    struct Case {
        const char* what;
        std::string body;
        double seconds;
    };
    const std::string env = R"("envelope": {"attack": 0.001, "decay": 0.05, "release": 0.05})";
    // The envelope's release of 0.05 s follows the gate. The tone lasts 0.1 + 0.05 = 0.15 s, and
    // the later of two layers 0.3 + 0.2 + 0.05 = 0.55 s. The repeated "C4 ." spans six steps, but
    // its last note ends at 0.5 s, so the closing rest isn't counted and the result is 0.55 s. The
    // echo adds eleven delays of 0.1 s to 0.15 s, giving 1.25 s. An explicit length overrides all
    // of this.
    const Case cases[] = {
        {"tone: gate plus release", R"({"layers": [{"wave": "sine", "duration": 0.1, )" + env + "}]}", 0.15},
        {"latest layer counts",
         R"({"layers": [{"wave": "sine", "duration": 0.1, )" + env +
             R"(}, {"wave": "saw", "start": 0.3, "duration": 0.2, )" + env + "}]}",
         0.55},
        {"sequence: last note's end",
         R"({"layers": [{"wave": "square", "step": 0.1, "pattern": "C4 - . E4", )" + env + "}]}", 0.45},
        {"repeated sequence",
         R"({"layers": [{"wave": "square", "step": 0.1, "repeat": 3, "pattern": "C4 . ", )" + env + "}]}",
         0.55},
        {"echo tail: eleven repeats to reach -60 dB at feedback 0.5",
         R"({"echo": {"delay": 0.1, "feedback": 0.5, "mix": 0.5}, "layers": [{"wave": "sine", "duration": 0.1, )" +
             env + "}]}",
         1.25},
        {"fixed length cuts",
         R"({"length": 0.05, "layers": [{"wave": "sine", "duration": 0.1, )" + env + "}]}", 0.05},
        {"loop", R"({"loop": true, "length": 2, "layers": [{"wave": "sine", "duration": 0.1, )" + env + "}]}",
         2.0},
    };
    for (const Case& c : cases) {
        const auto clip = Synthesizer::Render(Recipe(c.body), 0);
        // One frame of slack allows for rounding the seconds to whole frames.
        EXPECT_NEAR(clip->Length(), c.seconds, 1.0 / Rate) << c.what;
        EXPECT_EQ(clip->SampleRate(), Rate);
        EXPECT_EQ(clip->FrameCount(), clip->Samples().size()) << c.what;

        const auto measured = Synthesizer::Measure(Recipe(c.body), 0);
        // No slack here: measured and rendered lengths must agree to the frame.
        EXPECT_EQ(measured->FrameCount(), clip->FrameCount()) << c.what << ": measured as long as rendered";
        EXPECT_EQ(measured->SampleRate(), Rate);
        EXPECT_TRUE(measured->Samples().empty()) << c.what << ": measuring renders nothing";
    }
}

// Variants 0 and 2 share seed 5 and must match sample for sample; variant 1 differs only in its
// seed.
TEST(SynthesizerTest, RenderingIsDeterministicAndSeedsMatter) {
    const std::string body =
        R"({"variants": [{"seed": 5}, {"seed": 6}, {"seed": 5}], "layers": [{"wave": "noise", "duration": 0.1}]})";
    const std::vector<float> first = Render(body, 0);
    EXPECT_EQ(Render(body, 0), first);
    EXPECT_EQ(Render(body, 2), first) << "same seed, same noise";
    EXPECT_NE(Render(body, 1), first);
}

TEST(SynthesizerTest, VariantPitchScalesFrequency) {
    const std::string body = R"({"variants": [{"pitch": 1}, {"pitch": 2}],
        "layers": [{"wave": "sine", "freq": 220, "duration": 0.5, "envelope": {"attack": 0.01, "sustain": 1}}]})";
    const int low = ZeroCrossings(Render(body, 0));
    const int high = ZeroCrossings(Render(body, 1));
    // Two crossings per cycle at 220 Hz over 0.55 s make 242. The 0.55 is the 0.5 s gate plus a
    // 0.05 s release.
    EXPECT_NEAR(low, 2 * 220 * 0.55, 4);
    EXPECT_NEAR(high, 2 * low, 4);
}

TEST(SynthesizerTest, PitchSweepGlidesDown) {
    const auto s = Render(R"({"layers": [{"wave": "sine", "freq": 800, "freqEnd": 200, "duration": 1,
        "envelope": {"attack": 0.01, "sustain": 1}}]})");
    // Compares the first and last quarter of the one-second glide. A straight glide would average
    // 725 Hz in the first and 275 Hz in the last, a ratio of about 2.6, so the factor of 2 leaves
    // some room.
    const std::vector<float> start(s.begin(), s.begin() + Rate / 4);
    const std::vector<float> end(s.begin() + Rate * 3 / 4, s.begin() + Rate);
    EXPECT_GT(ZeroCrossings(start), 2 * ZeroCrossings(end));
}

TEST(SynthesizerTest, LowPassFilterDarkensNoise) {
    const std::string noise = R"("wave": "noise", "duration": 0.5, "envelope": {"sustain": 1})";
    const int open = ZeroCrossings(Render(R"({"layers": [{)" + noise + "}]}"));
    const int filtered = ZeroCrossings(
        Render(R"({"layers": [{)" + noise + R"(, "filter": {"type": "lowpass", "cutoff": 500}}]})"));
    // Slower swings cross zero less often, so removing the high frequencies must cut the count to
    // under a fifth.
    EXPECT_LT(filtered * 5, open);
}

TEST(SynthesizerTest, PeakIsTheRecipesAndThereIsNoOffset) {
    // A narrow pulse wave carries a large offset before the DC blocker.
    const auto s =
        Render(R"({"peak": 0.7, "layers": [{"wave": "square", "duty": 0.2, "freq": 300, "duration": 0.6,
        "envelope": {"attack": 0.01, "sustain": 1}}]})");
    EXPECT_NEAR(Peak(s), 0.7f, 1e-5);
    // A wave that spends a fifth of its period at one level and the rest at the opposite one
    // averages 0.2 - 0.8 = -0.6 of its amplitude, far outside this limit.
    EXPECT_LT(std::abs(Mean(s)), 0.01);
}

// Attack and release are both 0, so the recipe itself asks for hard edges; the silence at both
// ends has to come from the synthesizer. Sample 5 lies about 0.23 ms in, still inside the fade.
TEST(SynthesizerTest, OneShotsStartAndEndInSilence) {
    const auto s = Render(
        R"({"layers": [{"wave": "noise", "duration": 0.2, "envelope": {"attack": 0, "sustain": 1, "release": 0}}]})");
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    EXPECT_LT(std::abs(s[5]), 0.5f * Peak(s)) << "the first half millisecond fades in";
}

// The note's gate ends at 0.95 s and its release of 0.3 s runs to 1.25 s. In a loop of 1 s the
// last 0.25 s must land at the start, while the one-shot of equal length drops it and stays
// exactly silent there.
TEST(SynthesizerTest, ALoopWrapsItsTailsRoundToTheStart) {
    const std::string note =
        R"("layers": [{"wave": "sine", "freq": 300, "start": 0.9, "duration": 0.05, "envelope": {"attack": 0.001, "decay": 0.05, "sustain": 0.5, "release": 0.3}}])";
    const auto loop = Render(R"({"loop": true, "length": 1, )" + note + "}");
    const auto oneShot = Render(R"({"length": 1, )" + note + "}");
    EXPECT_GT(EnergyAfter(loop, 0.0, 0.1), 1.0) << "the release past the end sounds at the start";
    EXPECT_EQ(EnergyAfter(oneShot, 0.0, 0.1), 0.0);
    // The seam is smooth: the step from the last sample to the first is like any other step.
    EXPECT_LT(std::abs(loop.front() - loop.back()), 0.05f);
}

TEST(SynthesizerTest, EchoRepeatsTheSound) {
    const std::string tone =
        R"("layers": [{"wave": "sine", "duration": 0.05, "envelope": {"decay": 0.05, "release": 0.01}}])";
    // The dry tone is over after 0.05 + 0.01 = 0.06 s, so in the window from 0.2 to 0.26 s the
    // delayed copy is the only sound. Both clips are fixed at 0.5 s so that the window exists in
    // each.
    const auto dry = Render(R"({"length": 0.5, )" + tone + "}");
    const auto echoed = Render(R"({"length": 0.5, "echo": {"delay": 0.2, "mix": 0.5}, )" + tone + "}");
    EXPECT_LT(EnergyAfter(dry, 0.2, 0.26), 1e-6);
    EXPECT_GT(EnergyAfter(echoed, 0.2, 0.26), 1.0);
}

TEST(SynthesizerTest, ClipsAreNamedByVariantAndAMissingVariantIsAnError) {
    const SoundRecipe recipe =
        Recipe(R"({"variants": [{}, {}], "layers": [{"wave": "sine", "duration": 0.01}]})");
    EXPECT_EQ(Synthesizer::Render(recipe, 1)->Name(), "Test/2");
    EXPECT_EQ(Synthesizer::Measure(recipe, 1)->Name(), "Test/2");
    try {
        Synthesizer::Render(recipe, 2);
        // Reached only if Render didn't throw; without it the test would pass when no error is
        // raised.
        FAIL() << "variant 3 does not exist";
    } catch (const engine::SoundRecipeError& e) {
        EXPECT_STREQ(e.what(), "sound recipe \"Test\" has no variant 3 (it has 2)");
    }
    EXPECT_THROW(Synthesizer::Measure(recipe, 2), engine::SoundRecipeError);
}

} // namespace
