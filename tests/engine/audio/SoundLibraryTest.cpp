/*
 * Drives SoundLibrary from JSON recipe text to named clips, along three routes: text held in
 * memory, a text resource loaded at once, and a resource rendered in the background. The fixture
 * supplies a temporary asset root, so a test must write its recipe file before it loads it. The
 * last test also depends on AudioSystem, whose static state decides whether LoadAsync renders or
 * only measures, so Open has to come before the load it is meant to affect.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/assets/TempAssetRoot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/PendingSoundLibrary.h"
#include "engine/audio/SoundDriver.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundRecipeError.h"
#include "engine/audio/SoundRecipeParser.h"
#include "support/WorkerDeadline.h"

namespace {

using engine::SoundLibrary;
using engine::SoundRecipeError;

// Tick lists two variants and Tock lists none, which still yields one clip, so the expected counts
// are 2 and 1.
const char* const TwoSounds = R"({"sampleRate": 8000, "sounds": {
    "Tick": {"variants": [{"pitch": 1}, {"pitch": 1.2}], "layers": [{"wave": "sine", "duration": 0.01}]},
    "Tock": {"layers": [{"wave": "triangle", "duration": 0.02}]}}})";

// Only a SoundRecipeError is turned into text; another exception type passes through and fails the
// calling test.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const SoundRecipeError& e) {
        return e.what();
    }
    return "(no error)";
}

class SoundLibraryTest : public TempAssetRoot {};

TEST_F(SoundLibraryTest, RendersEveryVariantOfEveryRecipe) {
    const SoundLibrary library = SoundLibrary::FromText(TwoSounds, "test");
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Tick", "Tock"}));
    ASSERT_EQ(library.Variants("Tick").size(), 2u);
    EXPECT_EQ(library.Variants("Tick")[1]->Name(), "Tick/2");
    EXPECT_EQ(library.Variants("Tock").size(), 1u);
    EXPECT_TRUE(library.Variants("Missing").empty());
    EXPECT_FALSE(library.Contains("Missing"));
}

TEST_F(SoundLibraryTest, ARecipeDefinedTwiceIsAnError) {
    auto recipes = engine::SoundRecipeParser::Parse(TwoSounds, "test");
    // The copy keeps the name Tick, so the list becomes Tick, Tock, Tick and the clash is between
    // recipes that aren't neighbours.
    recipes.push_back(recipes.front());
    EXPECT_EQ(MessageOf([&] { SoundLibrary::FromRecipes(recipes); }),
              "sound recipe \"Tick\" is defined twice");
}

TEST_F(SoundLibraryTest, LoadsATextResource) {
    WriteFile(Root() / "Sound/recipes.txt", TwoSounds);
    EXPECT_EQ(SoundLibrary::Load("Sound/recipes").Names().size(), 2u);
    EXPECT_EQ(MessageOf([] { SoundLibrary::Load("Sound/none"); }),
              "sound recipes Sound/none could not be read");
}

TEST_F(SoundLibraryTest, LoadAsyncChecksAtOnceAndRendersInTheBackground) {
    WriteFile(Root() / "Sound/bad.txt",
              R"({"sounds": {"Boom": {"layers": [{"wave": "sine", "duration": 0}]}}})");
    // The error has to leave LoadAsync itself: the lambda drops the returned value and never waits
    // on its future, so a fault raised only in the background would give "(no error)".
    EXPECT_EQ(MessageOf([] { SoundLibrary::LoadAsync("Sound/bad"); }),
              "sound recipe \"Boom\", layer 1: \"duration\" is 0; it must be above 0");

    WriteFile(Root() / "Sound/recipes.txt", TwoSounds);
    const engine::PendingSoundLibrary pending = SoundLibrary::LoadAsync("Sound/recipes");
    EXPECT_EQ(pending.Counts, (SoundLibrary::VariantCounts{{"Tick", 2}, {"Tock", 1}}))
        << "known before rendering";
    const SoundLibrary first = workerdeadline::GetWithin(pending.Library);
    EXPECT_EQ(first.Counts(), pending.Counts);
    const SoundLibrary again = workerdeadline::GetWithin(SoundLibrary::LoadAsync("Sound/recipes").Library);
    // Compares the clip pointers, not their samples: the second load must hand out the very same
    // clip.
    EXPECT_EQ(first.Variants("Tick")[0], again.Variants("Tick")[0]) << "the same recipes are rendered once";
}

// What a run makes of the game's sounds: a headless one only measures them (no samples, nothing left to
// wait for), a windowed one with a sound device renders them; the names, variants and lengths are the same
// either way, so playing them behaves the same.
TEST_F(SoundLibraryTest, AHeadlessRunMakesNoSamplesAndAWindowedOneDoes) {
    WriteFile(Root() / "Sound/recipes.txt", TwoSounds);
    const SoundLibrary rendered = SoundLibrary::FromText(TwoSounds, "test");

    engine::AudioSystem::Open(true);
    const engine::PendingSoundLibrary headless = SoundLibrary::LoadAsync("Sound/recipes");
    // A zero wait only polls. Work still running would give timeout and a lazily started task
    // would give deferred, so ready means the result is already there.
    ASSERT_EQ(headless.Library.wait_for(std::chrono::seconds(0)), std::future_status::ready)
        << "nothing is rendered in the background";
    // Must precede Open(false), because SDL reads the variable when its audio starts. The
    // destructor clears it again on the skip path too.
    const SoundDriver driver("dummy");
    engine::AudioSystem::Open(false);
    if (!engine::AudioSystem::HasDevice()) {
        GTEST_SKIP() << "SDL's dummy sound driver is not available";
    }
    const engine::PendingSoundLibrary windowed = SoundLibrary::LoadAsync("Sound/recipes");
    engine::AudioSystem::Close();

    for (const std::string& name : rendered.Names()) {
        const SoundLibrary::Clips& expected = rendered.Variants(name);
        // get() is called once per name on a const object, which a shared future permits. It
        // returns a reference into the shared state, so these clip lists stay valid while the
        // pending libraries live.
        const SoundLibrary::Clips& measured = headless.Library.get().Variants(name);
        const SoundLibrary::Clips& made = windowed.Library.get().Variants(name);
        ASSERT_EQ(measured.size(), expected.size()) << name;
        ASSERT_EQ(made.size(), expected.size()) << name;
        for (std::size_t v = 0; v < expected.size(); ++v) {
            EXPECT_EQ(measured[v]->Name(), expected[v]->Name());
            EXPECT_EQ(measured[v]->FrameCount(), expected[v]->FrameCount()) << measured[v]->Name();
            EXPECT_FALSE(measured[v]->HasSamples()) << measured[v]->Name();
            EXPECT_TRUE(measured[v]->Samples().empty()) << measured[v]->Name();
            // Exact equality of floats is intended: the same recipe must give the same samples
            // whichever route rendered it.
            EXPECT_EQ(made[v]->Samples(), expected[v]->Samples()) << made[v]->Name();
            EXPECT_TRUE(made[v]->HasSamples()) << made[v]->Name();
        }
    }
}

} // namespace
