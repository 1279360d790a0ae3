#include <gtest/gtest.h>

#include <string>

#include "engine/assets/TempAssetRoot.h"
#include "engine/audio/PendingSoundLibrary.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundRecipeError.h"
#include "engine/audio/SoundRecipeParser.h"
#include "support/WorkerDeadline.h"

namespace {

using engine::SoundLibrary;
using engine::SoundRecipeError;

const char* const TwoSounds = R"({"sampleRate": 8000, "sounds": {
    "Tick": {"variants": [{"pitch": 1}, {"pitch": 1.2}], "layers": [{"wave": "sine", "duration": 0.01}]},
    "Tock": {"layers": [{"wave": "triangle", "duration": 0.02}]}}})";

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
    EXPECT_EQ(MessageOf([] { SoundLibrary::LoadAsync("Sound/bad"); }),
              "sound recipe \"Boom\", layer 1: \"duration\" is 0; it must be above 0");

    WriteFile(Root() / "Sound/recipes.txt", TwoSounds);
    const engine::PendingSoundLibrary pending = SoundLibrary::LoadAsync("Sound/recipes");
    EXPECT_EQ(pending.Counts, (SoundLibrary::VariantCounts{{"Tick", 2}, {"Tock", 1}}))
        << "known before rendering";
    const SoundLibrary first = workerdeadline::GetWithin(pending.Library);
    EXPECT_EQ(first.Counts(), pending.Counts);
    const SoundLibrary again = workerdeadline::GetWithin(SoundLibrary::LoadAsync("Sound/recipes").Library);
    EXPECT_EQ(first.Variants("Tick")[0], again.Variants("Tick")[0]) << "the same recipes are rendered once";
}

} // namespace
