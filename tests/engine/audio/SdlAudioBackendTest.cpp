/*
 * Runs the same voice rules of play, pause, volume and stale ids against the SDL_mixer backend,
 * and adds its limit on channels. One backend is opened for the whole suite and lent to each test,
 * and all tests are skipped if it cannot be opened. Because the channels are shared too, a test
 * has to stop the voices it started.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/SdlAudioBackend.h"

// The mixer backend against SDL's dummy sound driver, which mixes like a real device without one.
namespace {

using engine::SdlAudioBackend;

// Opening a device takes a while, so the suite shares one.
class SdlAudioBackendTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL reads this variable when it opens audio, so it must be set before Open. It is
        // removed right after, so that later tests in the process do not inherit the dummy driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The suite takes over ownership as a plain pointer, which may be null, and frees it in
        // TearDownTestSuite.
        _shared = SdlAudioBackend::Open().release();
        unsetenv("SDL_AUDIODRIVER");
    }
    static void TearDownTestSuite() {
        delete _shared;
        _shared = nullptr;
    }
    void SetUp() override {
        if (_shared == nullptr) {
            // A skip raised in SetUp also keeps the test body from running, so no test sees a null
            // backend.
            GTEST_SKIP() << "SDL's dummy sound driver is not available";
        }
        backend = _shared;
    }

    // A quiet tone long enough not to end during the test.
    static std::shared_ptr<const engine::AudioClip> Tone() {
        std::vector<float> samples(44100 * 30);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The sign flips every 50 samples, so a full wave takes 100 samples, or 441 Hz at this
            // rate.
            samples[i] = (i / 50) % 2 == 0 ? 0.1f : -0.1f;
        }
        return std::make_shared<const engine::AudioClip>("tone", 44100, std::move(samples));
    }

    SdlAudioBackend* backend = nullptr;

private:
    static inline SdlAudioBackend* _shared = nullptr;
};

TEST_F(SdlAudioBackendTest, PlaysPausesAndStopsAVoice) {
    EXPECT_EQ(backend->Name(), "SDL_mixer/dummy");
    const engine::VoiceId voice = backend->Play(Tone(), 0.5f, true);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_FLOAT_EQ(backend->Volume(voice), 0.5f);

    backend->Pause(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    EXPECT_TRUE(backend->IsPaused(voice));
    backend->Resume(voice);
    EXPECT_TRUE(backend->IsPlaying(voice));

    backend->SetVolume(voice, 2.0f);
    EXPECT_FLOAT_EQ(backend->Volume(voice), 1.0f);
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    EXPECT_EQ(backend->Volume(voice), 0.0f);
}

TEST_F(SdlAudioBackendTest, VoicesAreIndependentAndStaleIdsHarmless) {
    const auto tone = Tone();
    const engine::VoiceId first = backend->Play(tone, 1.0f, false);
    const engine::VoiceId second = backend->Play(tone, 1.0f, false);
    // Stops the test here if the ids are equal, as the checks below would then say nothing about
    // independence.
    ASSERT_NE(first, second);
    backend->Stop(first);
    EXPECT_FALSE(backend->IsPlaying(first));
    EXPECT_TRUE(backend->IsPlaying(second));
    // The first voice's channel may be taken by a new voice; the old id must not reach it.
    const engine::VoiceId third = backend->Play(tone, 1.0f, false);
    backend->Stop(first);
    backend->Pause(first);
    EXPECT_TRUE(backend->IsPlaying(third));
    EXPECT_EQ(backend->Play(nullptr, 1.0f, false), 0u);
    // Voices left running would hold channels of the shared backend, and the test that fills every
    // channel counts on finding them all free.
    backend->Stop(second);
    backend->Stop(third);
}

TEST_F(SdlAudioBackendTest, RunningOutOfChannelsDropsTheSoundNotTheGame) {
    const auto tone = Tone();
    std::vector<engine::VoiceId> voices;
    for (int i = 0; i < SdlAudioBackend::ChannelCount; ++i) {
        // Looped, so that no voice ends and frees its channel while the rest are being filled.
        voices.push_back(backend->Play(tone, 1.0f, true));
        ASSERT_NE(voices.back(), 0u);
    }
    // With all channels taken, the new sound is refused with 0.
    EXPECT_EQ(backend->Play(tone, 1.0f, true), 0u);
    for (engine::VoiceId voice : voices) {
        backend->Stop(voice);
    }
    const engine::VoiceId again = backend->Play(tone, 1.0f, false);
    EXPECT_NE(again, 0u) << "stopped voices free their channels";
    backend->Stop(again);
}

} // namespace
