/*
 * Measures the clips made from the game's sound recipes instead of comparing them with stored
 * audio. The library is loaded once for the suite, and the tests look up cues in it by name. Small
 * helpers reduce a clip to its peak, its mean or its likeness to another clip, and the tests hold
 * those numbers against limits. A changed recipe passes as long as its clips stay within them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/PendingSoundLibrary.h"
#include "engine/audio/SoundLibrary.h"
#include "support/WorkerDeadline.h"

// The game's own recipes: every cue exists, and its clip is short, clean (no clipping, no offset, silent
// edges) and unlike every other cue.
namespace {

using engine::AudioClip;
using engine::SoundLibrary;

// A cue missing from this list is not checked, so a new one has to be added here. The music is
// left out because it is tested on its own, with a longer length than the limit for cues.
const char* const Cues[] = {"EnemyBeHitDead",
                            "PlayerBeHitDead",
                            "PlayerBeHitNoDead",
                            "WeaponHitBody",
                            "WeaponHitHead",
                            "Buy",
                            "SwitchWeapon",
                            "SkillHitBurn",
                            "SkillHitGold",
                            "SkillHitSuckBlood",
                            "WeaponHitFloor",
                            "WeaponHitWeapon",
                            "WeaponHitSwordHitPlayer",
                            "WolfmanBeHit",
                            "Success",
                            "Click",
                            "Whoosh"};

class ShippedSoundsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // An earlier test may have left a headless audio system open, which wants no samples.
        engine::AudioSystem::Close();
        _library =
            new SoundLibrary(workerdeadline::GetWithin(SoundLibrary::LoadAsync("Sound/recipes").Library));
    }
    static void TearDownTestSuite() {
        delete _library;
        _library = nullptr;
    }
    static const SoundLibrary& Library() { return *_library; }

private:
    static inline SoundLibrary* _library = nullptr;
};

float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.Samples()) {
        // The absolute value is taken so that a negative swing counts as much as a positive one.
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

double Mean(const AudioClip& clip) {
    const auto& s = clip.Samples();
    // Starting from 0.0 makes the sum run in double, which keeps rounding errors of many float
    // samples out of a result held against 0.002. The clip must have samples, as the sum is
    // divided by their count.
    return std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
}

// Normalised correlation of two clips laid from their starts: 1 for copies (or a louder copy).
double Similarity(const AudioClip& a, const AudioClip& b) {
    const auto& x = a.Samples();
    const auto& y = b.Samples();
    double xy = 0.0, xx = 0.0, yy = 0.0;
    // Runs to the end of the longer clip and treats the shorter one as silent past its end, so a
    // longer tail lowers the result.
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const double xi = i < x.size() ? x[i] : 0.0;
        const double yi = i < y.size() ? y[i] : 0.0;
        xy += xi * yi;
        xx += xi * xi;
        yy += yi * yi;
    }
    // For samples {1, 0} and {2, 0}, xy is 2, xx is 1 and yy is 4, so 2 / sqrt(4) gives 1:
    // loudness cancels out. The absolute value makes an inverted copy count as a copy too. Both
    // clips need some sound, since a silent one makes the divisor 0.
    return std::abs(xy) / std::sqrt(xx * yy);
}

TEST_F(ShippedSoundsTest, EveryCueIsAShortCleanClip) {
    for (const char* cue : Cues) {
        SCOPED_TRACE(cue);
        const auto& variants = Library().Variants(cue);
        ASSERT_FALSE(variants.empty());
        for (const auto& clip : variants) {
            EXPECT_GE(clip->Length(), 0.02);
            EXPECT_LE(clip->Length(), 2.5);
            EXPECT_LT(Peak(*clip), 0.99f) << "no clipping";
            EXPECT_GT(Peak(*clip), 0.3f) << "audible";
            EXPECT_LT(std::abs(Mean(*clip)), 0.002) << "no offset";
            // Starting and ending at exactly 0 keeps the clip from clicking where it sets in and
            // breaks off.
            EXPECT_EQ(clip->Samples().front(), 0.0f);
            EXPECT_EQ(clip->Samples().back(), 0.0f);
        }
    }
}

TEST_F(ShippedSoundsTest, TheMusicIsASeamlessLoopOfSomeSeconds) {
    const auto& music = Library().Variants("BgMusic");
    ASSERT_EQ(music.size(), 1u);
    const AudioClip& clip = *music.front();
    EXPECT_GE(clip.Length(), 8.0);
    EXPECT_LE(clip.Length(), 60.0);
    EXPECT_LT(Peak(clip), 0.99f);
    EXPECT_LT(std::abs(Mean(clip)), 0.002);
    const auto& s = clip.Samples();
    // The largest step between neighbouring samples is the measure for the seam: going from the
    // last sample back to the first may not jump further than the music does anyway.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << "the seam is no jump";
}

TEST_F(ShippedSoundsTest, CuesDifferFromEachOther) {
    for (std::size_t i = 0; i < std::size(Cues); ++i) {
        // Starting at i + 1 compares each pair once and never a cue with itself, which makes 136
        // pairs for 17 cues. The first variant stands for its cue.
        for (std::size_t j = i + 1; j < std::size(Cues); ++j) {
            const AudioClip& a = *Library().Variants(Cues[i]).front();
            const AudioClip& b = *Library().Variants(Cues[j]).front();
            EXPECT_LT(Similarity(a, b), 0.8) << Cues[i] << " and " << Cues[j];
        }
    }
}

TEST_F(ShippedSoundsTest, VariantsOfACueAreNotCopies) {
    for (const char* cue : Cues) {
        const auto& variants = Library().Variants(cue);
        // Later variants are compared with the first, and a cue with a single variant has nothing
        // to compare. The limit is looser than between cues, because variants may sound alike as
        // long as they are not the same clip.
        for (std::size_t v = 1; v < variants.size(); ++v) {
            EXPECT_LT(Similarity(*variants[0], *variants[v]), 0.99) << cue << " variant " << v + 1;
        }
    }
}

} // namespace
