/*
 * Checks the backend that plays no sound but keeps track of voices as if it did. Time is a plain
 * variable that the tests set by hand, so the ends of clips and the length of pauses can be
 * checked exactly and without waiting. Voices are handled only through the ids that Play returns,
 * and much of what is tested is how an id behaves once its voice has ended.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/NullAudioBackend.h"

namespace {

using engine::AudioClip;
using engine::NullAudioBackend;
using engine::VoiceId;

// A clip of the given length at 1000 samples per second.
std::shared_ptr<const AudioClip> ClipOf(const char* name, double seconds) {
    // The length lies in the number of samples: 0.5 s at rate 1000 makes 500, the same count that
    // the clip without samples is given below.
    return std::make_shared<const AudioClip>(name, 1000,
                                             std::vector<float>(static_cast<std::size_t>(seconds * 1000)));
}

class NullAudioBackendTest : public testing::Test {
protected:
    // Declared before the backend, whose clock reads it through this, so it has a value by the
    // time the backend is built. Assigning to it is all that moves time.
    double now = 0.0;
    NullAudioBackend backend{[this] { return now; }};
};

TEST_F(NullAudioBackendTest, AClipPlaysForItsLengthOnTheClock) {
    // A clip made without its samples (a headless run's) plays exactly as long as a rendered one.
    const std::shared_ptr<const AudioClip> clips[] = {ClipOf("hit", 0.5),
                                                      AudioClip::WithoutSamples("hit", 1000, 500)};
    for (const auto& clip : clips) {
        // Set back for the second clip, so that the same times apply to both.
        now = 0.0;
        const VoiceId voice = backend.Play(clip, 1.0f, false);
        ASSERT_NE(voice, 0u);
        EXPECT_TRUE(backend.IsPlaying(voice));
        now = 0.49;
        EXPECT_TRUE(backend.IsPlaying(voice)) << "samples made: " << clip->HasSamples();
        // The end is exclusive: a clip of 0.5 s started at 0 no longer plays at exactly 0.5.
        now = 0.5;
        EXPECT_FALSE(backend.IsPlaying(voice)) << "samples made: " << clip->HasSamples();
        EXPECT_EQ(backend.Volume(voice), 0.0f);
    }
}

TEST_F(NullAudioBackendTest, ALoopPlaysUntilStopped) {
    const VoiceId voice = backend.Play(ClipOf("music", 0.5), 1.0f, true);
    // That is 200 rounds of the half-second clip.
    now = 100.0;
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.Stop(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
    EXPECT_FALSE(backend.IsPaused(voice));
}

TEST_F(NullAudioBackendTest, PausedTimeDoesNotCount) {
    const VoiceId voice = backend.Play(ClipOf("jingle", 1.0), 1.0f, false);
    now = 0.4;
    backend.Pause(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
    EXPECT_TRUE(backend.IsPaused(voice));
    // The pause lasts 9.6 s, far longer than the clip, and none of it may count.
    now = 10.0;
    backend.Resume(voice);
    EXPECT_TRUE(backend.IsPlaying(voice));
    now = 10.59;
    EXPECT_TRUE(backend.IsPlaying(voice)) << "0.4 s before the pause + 0.59 s after it is still within 1 s";
    // 0.4 s before the pause and 0.61 s after it make 1.01 s, just past the end.
    now = 10.61;
    EXPECT_FALSE(backend.IsPlaying(voice));
}

TEST_F(NullAudioBackendTest, VolumeIsClampedAndKeptPerVoice) {
    const VoiceId a = backend.Play(ClipOf("a", 1.0), 2.0f, false);
    const VoiceId b = backend.Play(ClipOf("b", 1.0), 0.25f, false);
    EXPECT_EQ(backend.Volume(a), 1.0f);
    EXPECT_EQ(backend.Volume(b), 0.25f);
    backend.SetVolume(b, -1.0f);
    EXPECT_EQ(backend.Volume(b), 0.0f);
    EXPECT_EQ(backend.Volume(a), 1.0f);
}

TEST_F(NullAudioBackendTest, StaleAndMissingVoicesAreHarmless) {
    const VoiceId finished = backend.Play(ClipOf("short", 0.1), 1.0f, false);
    now = 1.0;
    const VoiceId next = backend.Play(ClipOf("next", 1.0), 1.0f, false);
    EXPECT_NE(next, finished) << "voice ids are never reused";
    // Covers the id that stands for no voice, one whose clip has ended and one that was never
    // handed out. None of the calls may revive a voice or touch the one still playing.
    for (VoiceId voice : {VoiceId{0}, finished, VoiceId{987654}}) {
        backend.Stop(voice);
        backend.Pause(voice);
        backend.Resume(voice);
        backend.SetVolume(voice, 0.5f);
        EXPECT_FALSE(backend.IsPlaying(voice));
    }
    EXPECT_TRUE(backend.IsPlaying(next));
    // A null clip starts nothing and is answered with 0, the id that no real voice gets.
    EXPECT_EQ(backend.Play(nullptr, 1.0f, false), 0u);
}

TEST_F(NullAudioBackendTest, RecordsWhatWasPlayed) {
    backend.Play(ClipOf("Click/1", 0.1), 1.0f, false);
    backend.Play(ClipOf("Buy/2", 0.1), 1.0f, false);
    EXPECT_EQ(backend.PlayedClips(), (std::vector<std::string>{"Click/1", "Buy/2"}));
    EXPECT_EQ(backend.SoundingCount(), 2u);
    // Both clips are over after 0.1 s. SoundingCount follows the clock, while PlayCount counts
    // starts and so stays at 2.
    now = 0.2;
    EXPECT_EQ(backend.SoundingCount(), 0u);
    EXPECT_EQ(backend.PlayCount(), 2u);
}

} // namespace
