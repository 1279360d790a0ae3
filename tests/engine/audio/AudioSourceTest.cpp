/*
 * Follows a source through play, pause, fade, deactivation and destruction on a running engine.
 * The fixture installs a null backend and creates an object whose source holds a one-second clip.
 * A test then commands the source, runs frames to let time pass, and reads the result from the
 * source or from what the backend recorded. The frame counts rest on 60 frames making one second.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/EngineFixture.h"

namespace {

using engine::AudioSource;

// Sources on a running engine, playing through a null backend that runs on the engine's real time.
class AudioSourceTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        auto owned = std::make_unique<engine::NullAudioBackend>();
        // The plain pointer is taken before ownership moves to AudioSystem, and may be used only
        // until Close.
        backend = owned.get();
        engine::AudioSystem::Install(std::move(owned));
        object = Create("Speaker");
        source = object->AddComponent<AudioSource>();
        source->SetClip(Clip("tone", 1.0));
    }

    void TearDown() override {
        // The engine fixture is taken down first, while the backend is still installed.
        enginetest::EngineFixture::TearDown();
        engine::AudioSystem::Close();
    }

    // A silent clip at 1000 samples per second, so 1.0 second makes 1000 zero samples.
    static std::shared_ptr<const engine::AudioClip> Clip(const char* name, double seconds) {
        return std::make_shared<const engine::AudioClip>(
            name, 1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000)));
    }

    engine::NullAudioBackend* backend = nullptr;
    engine::GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysItsClipToTheEnd) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 59 frames are about 0.98 s and two more make about 1.02 s, which leaves one frame of margin
    // on each side of the clip's end.
    RunFrames(59);
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAPlayingClip) {
    source->Play();
    // Twice 45 frames are 1.5 s, so without the restart the one-second clip would have ended by
    // the check.
    RunFrames(45);
    source->Play();
    RunFrames(45);
    EXPECT_TRUE(source->IsPlaying()) << "restarted 0.75 s in, so 0.75 s later it still sounds";
    EXPECT_EQ(backend->PlayCount(), 2u);
    EXPECT_EQ(backend->SoundingCount(), 1u) << "a restart does not leave the first voice running";
}

TEST_F(AudioSourceTest, PauseAndUnPause) {
    source->Play();
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Two seconds would outlast the clip if paused time counted, so still playing after UnPause
    // shows that it does not.
    RunFrames(120);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
}

TEST_F(AudioSourceTest, LoopKeepsPlaying) {
    source->SetLoop(true);
    source->Play();
    RunFrames(300);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, InactiveSourcesStayQuietAndDeactivationSilences) {
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Play on an inactive object is dropped, not kept for later, and the backend's count stays at
    // 1.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(backend->PlayCount(), 1u);

    // Disabled before the object becomes active again, so that the disabled source is the one
    // thing left to keep it silent.
    source->SetEnabled(false);
    object->SetActive(true);
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "a disabled source does not play either";
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesIt) {
    // Looping, so the voice cannot fall silent just by reaching its end.
    source->SetLoop(true);
    source->Play();
    engine::Destroy(object);
    RunFrames(1);
    EXPECT_EQ(backend->SoundingCount(), 0u);
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
    source->Play();
    source->SetClip(Clip("other", 1.0));
    // Setting a clip stops the old voice but starts nothing; the new clip is heard only after the
    // next Play.
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_EQ(backend->PlayedClips().back(), "other");
}

TEST_F(AudioSourceTest, PlayOnEnableStartsOnEveryActivation) {
    source->PlayOnEnable = true;
    // The object was already active when the flag was set, so it has to go off and on again. A
    // count of 2 after two activations also shows that setting the flag starts nothing by itself.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(backend->PlayCount(), 2u);
}

TEST_F(AudioSourceTest, VolumeReachesThePlayingVoice) {
    source->SetVolume(0.4f);
    source->Play();
    EXPECT_FLOAT_EQ(backend->Volume(source->Voice()), 0.4f);
    // Values above 1 are clamped, both in the source and in the voice that is already playing.
    source->SetVolume(1.5f);
    EXPECT_EQ(source->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(backend->Volume(source->Voice()), 1.0f);
    source->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(backend->Volume(source->Voice()), 0.3f);
}

// A fade runs on game time: stretched by the time scale and frozen at time scale 0.
TEST_F(AudioSourceTest, FadeFollowsGameTime) {
    struct Case {
        float timeScale;
        int frames;
        float expected;
    };
    // The volume expected is 1 minus the game seconds passed over the 2 s of the fade. 120 frames
    // at time scale 0.5 are 1 s of game time, giving 0.5; at time scale 0 no game time passes and
    // the volume stays at 1.
    for (const Case& c :
         {Case{1.0f, 60, 0.5f}, Case{1.0f, 120, 0.0f}, Case{0.5f, 120, 0.5f}, Case{0.0f, 120, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", " << c.frames << " frames");
        source->SetVolume(1.0f);
        source->FadeVolume(0.0f, 2.0f);
        GetClock().SetTimeScale(c.timeScale);
        RunFrames(c.frames);
        EXPECT_NEAR(source->Volume(), c.expected, 1e-3);
        EXPECT_EQ(source->IsFading(), c.expected > 0.0f);
        // Ends a fade that is still under way, so that it cannot carry on into the next case.
        source->StopFade();
    }
}

TEST_F(AudioSourceTest, FadeToNowAndStopFade) {
    // A duration of 0 sets the volume at once, without waiting for a frame or dividing by zero.
    source->FadeVolume(0.2f, 0.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.2f);
    EXPECT_FALSE(source->IsFading());

    source->FadeVolume(1.0f, 1.0f);
    // Half of a one-second fade from 0.2 to 1.0 gives 0.2 + 0.8 / 2 = 0.6, the value that must
    // then hold.
    RunFrames(30);
    source->StopFade();
    const float held = source->Volume();
    RunFrames(60);
    EXPECT_FLOAT_EQ(source->Volume(), held);
    EXPECT_NEAR(held, 0.6f, 1e-3);
}

TEST_F(AudioSourceTest, AFadedVolumeIsWhatThePlayingVoiceGets) {
    // Without the loop the one-second clip would end together with the fade, and the last checks
    // could not tell the two apart.
    source->SetLoop(true);
    source->Play();
    source->FadeVolume(0.0f, 1.0f);
    RunFrames(30);
    EXPECT_NEAR(backend->Volume(source->Voice()), 0.5f, 1e-3);
    RunFrames(30);
    EXPECT_TRUE(source->IsPlaying()) << "a fade to silence keeps the clip running";
    EXPECT_EQ(source->Volume(), 0.0f);
    EXPECT_EQ(backend->Volume(source->Voice()), 0.0f);
}

} // namespace
