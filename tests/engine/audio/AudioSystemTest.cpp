/*
 * Checks which backend is in place after the audio system is opened, replaced or closed, and that
 * a null backend steps in whenever there is no device. The backend is reached through static
 * calls, so it is shared by the whole process and outlives a test that does not close it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoundDriver.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioSystem;

TEST(AudioSystemTest, HeadlessOpensTheNullBackend) {
    AudioSystem::Open(true);
    EXPECT_EQ(AudioSystem::Backend().Name(), "null");
    EXPECT_FALSE(AudioSystem::HasDevice());
}

TEST(AudioSystemTest, InstallAndCloseSwapTheBackend) {
    // The clock stands still at 0, so no clip can run out and a voice ends only through what the
    // test does.
    auto owned = std::make_unique<engine::NullAudioBackend>([] { return 0.0; });
    engine::NullAudioBackend* installed = owned.get();
    AudioSystem::Install(std::move(owned));
    EXPECT_EQ(&AudioSystem::Backend(), installed);
    auto clip = std::make_shared<const engine::AudioClip>("loop", 1000, std::vector<float>(100));
    const engine::VoiceId voice = AudioSystem::Backend().Play(clip, 1.0f, true);
    ASSERT_TRUE(AudioSystem::Backend().IsPlaying(voice));

    // The installed pointer must not be used from here on, since the system has let go of that
    // backend.
    AudioSystem::Close();
    EXPECT_EQ(AudioSystem::Backend().Name(), "null");
    EXPECT_FALSE(AudioSystem::Backend().IsPlaying(voice)) << "a fresh backend took over";
}

TEST(AudioSystemTest, VoicesOfAReplacedBackendDoNotReachTheNewOne) {
    auto clip = std::make_shared<const engine::AudioClip>("long", 1000, std::vector<float>(10000));
    AudioSystem::Install(std::make_unique<engine::NullAudioBackend>([] { return 0.0; }));
    const engine::VoiceId old = AudioSystem::Backend().Play(clip, 1.0f, true);
    AudioSystem::Install(std::make_unique<engine::NullAudioBackend>([] { return 0.0; }));
    const engine::VoiceId fresh = AudioSystem::Backend().Play(clip, 1.0f, true);
    EXPECT_NE(old, fresh);
    // If each backend counted its voices from the same start, old would equal fresh and this would
    // stop the wrong sound.
    AudioSystem::Backend().Stop(old);
    EXPECT_TRUE(AudioSystem::Backend().IsPlaying(fresh));
    AudioSystem::Close();
}

TEST(AudioSystemTest, WithoutASoundDeviceTheNullBackendTakesOver) {
    SoundDriver driver("no-such-driver");
    // Cleared so that the "no sound:" found below was logged by this Open.
    engine::Log::ClearRecent();
    AudioSystem::Open(false);
    EXPECT_EQ(AudioSystem::Backend().Name(), "null");
    EXPECT_FALSE(AudioSystem::HasDevice());
    EXPECT_FALSE(AudioSystem::WantsSamples()) << "nothing would play them";
    EXPECT_NE(engine::Log::Recent().find("no sound:"), std::string::npos);
}

TEST(AudioSystemTest, OpensTheSoundDeviceWhenThereIsOne) {
    SoundDriver driver("dummy");
    AudioSystem::Open(false);
    // Where SDL lacks the dummy driver, Open falls back to the null backend and the name check
    // would fail for a reason outside this code.
    if (!AudioSystem::HasDevice()) {
        GTEST_SKIP() << "SDL's dummy sound driver is not available";
    }
    EXPECT_EQ(AudioSystem::Backend().Name(), "SDL_mixer/dummy");
    EXPECT_TRUE(AudioSystem::WantsSamples());
    AudioSystem::Close();
    EXPECT_FALSE(AudioSystem::HasDevice());
    EXPECT_EQ(AudioSystem::Backend().Name(), "null");
}

} // namespace
