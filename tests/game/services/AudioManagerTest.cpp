/*
 * Exercises the sound manager on a bare engine with an in-memory settings store and a backend that
 * records what is started. The fixture installs the store and the backend first and then builds an
 * engine with one manager; Start gives it the small test sounds and initialises it. Tests then ask
 * for cues or music, run frames of a sixtieth of a second, and read the recorded clips, the state
 * of the sources and the saved switch. The last tests leave Start aside to check how the sources
 * and the game's own recipes are set up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>

#include "engine/assets/TextResources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundRecipeError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/services/AudioManager.h"

namespace {

constexpr double AudioFrameTime = 1.0 / 60.0;
// Must match the three pitches listed in TestSounds, which decide how many sources each cue gets.
constexpr int VariantsPerCue = 3;

// Sounds for every cue: three variants of one second, and a one-second music loop. Rendered once.
const engine::SoundLibrary& TestSounds() {
    static const engine::SoundLibrary library = [] {
        std::string sounds;
        for (int value = 0; value < AudioPlayTypeCount; ++value) {
            sounds += '"';
            sounds += AudioPlayTypeName(static_cast<AudioPlayType>(value));
            // The comma closing each cue is valid only because the music entry is appended last. A
            // layer of 0.95 s plus 0.05 s of release gives the full second that the timing in the
            // tests counts on.
            sounds += R"(": {"variants": [{"pitch": 1}, {"pitch": 1.1}, {"pitch": 1.2}],
                  "layers": [{"wave": "sine", "duration": 0.95, "envelope": {"release": 0.05}}]},)";
        }
        sounds += R"("BgMusic": {"loop": true, "length": 1, "layers": [{"wave": "saw", "duration": 0.5}]})";
        return engine::SoundLibrary::FromText(R"({"sampleRate": 8000, "sounds": {)" + sounds + "}}", "test");
    }();
    return library;
}

// An engine with a sound manager on a scene object, a fresh in-memory settings store and a null sound
// backend that records what plays.
class AudioManagerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_store.Open(":memory:"));
        // Prefs and the audio system are in place before NewGame builds an engine on them. Prefs
        // only borrows the store, while the audio system owns the backend; the plain pointer kept
        // here is valid until Close.
        engine::Prefs::Install(&_store);
        auto owned = std::make_unique<engine::NullAudioBackend>();
        backend = owned.get();
        engine::AudioSystem::Install(std::move(owned));
        engine::Log::ClearRecent();
        NewGame();
        // A fixed seed makes the manager pick the same variants in every run. It holds for this
        // manager only; one made by a later NewGame starts from its own state.
        manager->SoundRandom().Seed(7);
    }

    // Goes in the reverse order: the engine and its sources end while the backend and the store
    // still exist, and Prefs lets go of the store before the fixture destroys it.
    void TearDown() override {
        _engine.reset();
        engine::AudioSystem::Close();
        engine::Prefs::Install(nullptr);
    }

    // A fresh engine with a fresh manager, as a new game in the same process has.
    void NewGame() {
        _engine.reset();
        _engine.emplace();
        object = _engine->GetScene().CreateObject("Audio");
        manager = object->AddComponent<AudioManager>();
    }

    // The scene's sources, then Init, as start-up does.
    void Start() {
        // The sources come first because Init on a manager without them makes the game's own
        // sounds instead.
        manager->SetUpSources(TestSounds());
        manager->Init();
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            _engine->Frame(AudioFrameTime);
        }
    }

    engine::GameClock& Clock() { return _engine->Clock(); }

    // How many times a variant of the sound was started.
    int Plays(std::string_view sound) const {
        // Clips are named by sound and number, such as Buy/1. The slash in the prefix keeps a
        // sound from also counting one whose longer name starts the same way.
        const std::string prefix = std::string(sound) + "/";
        return static_cast<int>(
            std::count_if(backend->PlayedClips().begin(), backend->PlayedClips().end(),
                          [&](const std::string& clip) { return clip.starts_with(prefix); }));
    }
    int Plays(AudioPlayType type) const { return Plays(AudioPlayTypeName(type)); }

    static int SoundingIn(const AudioManager::SourceArray& sources) {
        return static_cast<int>(std::count_if(sources.begin(), sources.end(), [](const auto& source) {
            return source && source->IsPlaying();
        }));
    }

    engine::NullAudioBackend* backend = nullptr;
    engine::GameObject* object = nullptr;
    AudioManager* manager = nullptr;

private:
    engine::PrefsStore _store;
    std::optional<engine::Engine> _engine;
};

TEST_F(AudioManagerTest, InitSetsTheInstanceAndDestroyClearsIt) {
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    Start();
    EXPECT_EQ(AudioManager::Instance(), manager);
    engine::Destroy(object);
    RunFrames(1);
    EXPECT_EQ(AudioManager::Instance(), nullptr);
}

TEST_F(AudioManagerTest, EveryGameStartsItsSoundDrawsAfresh) {
    auto firstDraws = [this] {
        NewGame();
        std::vector<std::uint32_t> draws;
        for (int i = 0; i < 3; ++i) {
            draws.push_back(manager->SoundRandom().NextUInt());
        }
        return draws;
    };
    // Each call builds a new game and takes three draws. Were the generator shared between games,
    // the second call would carry on where the first stopped and the lists would differ.
    EXPECT_EQ(firstDraws(), firstDraws()) << "what the first game drew must not shift the second's sounds";
}

TEST_F(AudioManagerTest, TwoHitsInOneFramePlayOneAndAThirdLaterPlaysAgain) {
    Start();
    manager->PlayAudio(AudioPlayType::WeaponHitBody);
    manager->PlayAudio(AudioPlayType::WeaponHitBody);
    EXPECT_EQ(Plays(AudioPlayType::WeaponHitBody), 1);
    RunFrames(18); // 0.3 s
    manager->PlayAudio(AudioPlayType::WeaponHitBody);
    EXPECT_EQ(Plays(AudioPlayType::WeaponHitBody), 2);
}

// The window lasts 0.2 s of game time: longer in slow motion, endless while paused.
TEST_F(AudioManagerTest, TheRepeatWindowRunsOnGameTime) {
    struct Case {
        float timeScale;
        int frames;
        bool playsAgain;
    };
    // At 60 frames a second the window of 0.2 s ends on frame 12. At scale 0.7, 17 frames give
    // 0.198 s and 18 give 0.21 s; at 0.5, 23 give 0.192 s and 24 give 0.2 s. At scale 0 even 600
    // frames add nothing.
    const Case cases[] = {{1.0f, 11, false}, {1.0f, 12, true}, {0.7f, 17, false}, {0.7f, 18, true},
                          {0.5f, 23, false}, {0.5f, 24, true}, {0.0f, 600, false}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", " << c.frames << " frames");
        Clock().SetTimeScale(1.0f);
        RunFrames(60); // clear any window left over
        backend->ClearPlayed();
        manager->PlayAudio(AudioPlayType::WeaponHitHead);
        Clock().SetTimeScale(c.timeScale);
        RunFrames(c.frames);
        manager->PlayAudio(AudioPlayType::WeaponHitHead);
        EXPECT_EQ(Plays(AudioPlayType::WeaponHitHead), c.playsAgain ? 2 : 1);
    }
}

TEST_F(AudioManagerTest, TheWindowHoldsBackOnlyTheSameCue) {
    Start();
    manager->PlayAudio(AudioPlayType::WeaponHitBody);
    manager->PlayAudio(AudioPlayType::WeaponHitHead);
    manager->PlayAudio(AudioPlayType::EnemyBeHitDead);
    manager->PlayAudio(AudioPlayType::WeaponHitBody);
    EXPECT_EQ(backend->PlayCount(), 3u);
}

TEST_F(AudioManagerTest, ClicksAlwaysPlay) {
    Start();
    manager->PlayAudio(AudioPlayType::Click);
    manager->PlayAudio(AudioPlayType::Click);
    manager->PlayAudio(AudioPlayType::Click);
    EXPECT_EQ(Plays(AudioPlayType::Click), 3);
    EXPECT_EQ(SoundingIn(manager->ClickAudioArray), VariantsPerCue) << "each click took a free source";
}

TEST_F(AudioManagerTest, ABusyPoolRestartsOneOfItsSources) {
    Start();
    std::set<std::string> started;
    for (int i = 0; i < VariantsPerCue; ++i) {
        manager->PlayAudio(AudioPlayType::WeaponHitWeapon);
        started.insert(backend->PlayedClips().back());
        // Twelve frames end the repeat window of 0.2 s, while the one-second sounds go on; after
        // three rounds the first has run for only 0.6 s, so the whole pool is busy.
        RunFrames(12);
    }
    EXPECT_EQ(started.size(), 3u) << "a free source is preferred to a busy one";
    ASSERT_EQ(SoundingIn(manager->WeaponHitWeaponAudioArray), VariantsPerCue);

    manager->PlayAudio(AudioPlayType::WeaponHitWeapon);
    EXPECT_EQ(Plays(AudioPlayType::WeaponHitWeapon), 4);
    EXPECT_EQ(SoundingIn(manager->WeaponHitWeaponAudioArray), VariantsPerCue);
    EXPECT_EQ(backend->SoundingCount(), 3u) << "the restarted source does not keep its old voice";
}

TEST_F(AudioManagerTest, AFreeSourceIsFoundWhileOthersAreBusy) {
    Start();
    engine::AudioSource* busy = manager->SuccessAudioArray[0].Get();
    busy->SetLoop(true);
    // A looping source does not become free by itself. If it were picked for a cue, it would get a
    // new voice, which the comparison of voices at the end would show.
    busy->Play();
    const engine::VoiceId busyVoice = busy->Voice();
    for (int i = 0; i < 40; ++i) {
        manager->PlayAudio(AudioPlayType::Success);
        RunFrames(61); // the other sources have played to their end
    }
    EXPECT_EQ(Plays(AudioPlayType::Success), 41);
    EXPECT_EQ(busy->Voice(), busyVoice) << "the looping source was never taken over";
}

TEST_F(AudioManagerTest, AnUnknownCueIsLoggedAndIgnored) {
    Start();
    manager->PlayAudio(static_cast<AudioPlayType>(42));
    manager->PlayAudio(static_cast<AudioPlayType>(-1));
    EXPECT_NE(engine::Log::Recent().find("No Audio Type:42"), std::string::npos);
    EXPECT_NE(engine::Log::Recent().find("No Audio Type:-1"), std::string::npos);
    EXPECT_EQ(backend->PlayCount(), 0u);
}

TEST_F(AudioManagerTest, DestroyedSourcesAreSkipped) {
    Start();
    // A cue's sources all sit on one holder object, so destroying the object of the first empties
    // the whole pool, and nothing is left to play.
    engine::Destroy(&manager->WeaponHitFloorAudioArray[0]->GetGameObject());
    RunFrames(1);
    manager->PlayAudio(AudioPlayType::WeaponHitFloor);
    EXPECT_EQ(Plays(AudioPlayType::WeaponHitFloor), 0);

    // With one source left in the pool the draw has a single outcome, so the clip's name can be
    // checked exactly.
    manager->BuyAudioArray.erase(manager->BuyAudioArray.begin() + 1, manager->BuyAudioArray.end());
    manager->PlayAudio(AudioPlayType::Buy);
    EXPECT_EQ(backend->PlayedClips().back(), "Buy/1");
}

TEST_F(AudioManagerTest, InitReadsTheSoundSwitch) {
    struct Case {
        std::optional<int> stored;
        bool isOn;
    };
    manager->SetUpSources(TestSounds());
    // Only 1 or a missing key means on; 2 and -1 count as off just as 0 does. The store is emptied
    // for each case and the same manager initialised again, so Init must read the switch afresh.
    for (const Case& c :
         {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        engine::Prefs::DeleteAll();
        if (c.stored) {
            engine::Prefs::SetInt("IsPlaySound", *c.stored);
        }
        manager->Init();
        EXPECT_EQ(manager->IsPlaySound(), c.isOn) << (c.stored ? std::to_string(*c.stored) : "no key");
    }
}

TEST_F(AudioManagerTest, WithTheSwitchOffNothingPlaysAndTurningItOnWaitsForTheNextLevel) {
    engine::Prefs::SetInt("IsPlaySound", 0);
    Start();
    ASSERT_FALSE(manager->IsPlaySound());
    manager->PlayAudio(AudioPlayType::WeaponHitBody);
    manager->PlayAudio(AudioPlayType::Click);
    manager->PlayOrPauseBgAudio(true);
    EXPECT_EQ(backend->PlayCount(), 0u);

    manager->SetIsPlaySound(true);
    // The default of -5 is a value the switch does not save, so a missing key cannot pass for a
    // saved one.
    EXPECT_EQ(engine::Prefs::GetInt("IsPlaySound", -5), 1);
    EXPECT_FALSE(manager->BgAudio->IsPlaying()) << "the music waits for the next level start";
    manager->PlayOrPauseBgAudio(true);
    EXPECT_TRUE(manager->BgAudio->IsPlaying());
}

TEST_F(AudioManagerTest, TurningTheSwitchOffIsSavedAndSilencesTheMusic) {
    Start();
    manager->PlayOrPauseBgAudio(true);
    manager->SetIsPlaySound(false);
    EXPECT_EQ(engine::Prefs::GetInt("IsPlaySound", -5), 0);
    EXPECT_FALSE(manager->BgAudio->IsPlaying());
    manager->PlayAudio(AudioPlayType::Success);
    EXPECT_EQ(Plays(AudioPlayType::Success), 0);
}

TEST_F(AudioManagerTest, TheMusicPlaysFromTheStartAtFullVolume) {
    Start();
    engine::AudioSource& music = *manager->BgAudio;
    // The music is started half a second into this fade of five seconds. The later run of 600
    // frames, 10 s, outlasts both the rest of the fade and the one-second loop, so a fade still
    // running would show in the volume.
    music.FadeVolume(0.2f, 5.0f);
    RunFrames(30);
    manager->PlayOrPauseBgAudio(true);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(music.IsFading()) << "a running fade is stopped";
    EXPECT_EQ(music.Volume(), 1.0f);
    EXPECT_EQ(backend->PlayedClips().back(), "BgMusic/1");
    RunFrames(600);
    EXPECT_TRUE(music.IsPlaying()) << "it loops";
    EXPECT_EQ(music.Volume(), 1.0f);

    manager->PlayOrPauseBgAudio(false);
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioManagerTest, TheMusicFadesToSilenceOverTwoSecondsOfGameTime) {
    Start();
    manager->PlayOrPauseBgAudio(true);
    manager->SwitchBgAudioToZero();
    // Sixty frames are one second, half of the fade, hence a volume of 0.5. The paused second adds
    // nothing, and the next running one reaches exactly zero.
    RunFrames(60);
    EXPECT_NEAR(manager->BgAudio->Volume(), 0.5f, 1e-3);
    Clock().SetTimeScale(0.0f);
    RunFrames(60);
    EXPECT_NEAR(manager->BgAudio->Volume(), 0.5f, 1e-3) << "paused";
    Clock().SetTimeScale(1.0f);
    RunFrames(60);
    EXPECT_EQ(manager->BgAudio->Volume(), 0.0f);
    EXPECT_FALSE(manager->BgAudio->IsFading());

    manager->PlayOrPauseBgAudio(true);
    EXPECT_EQ(manager->BgAudio->Volume(), 1.0f) << "the next level starts loud again";
}

TEST_F(AudioManagerTest, TheMusicObjectCanBeSwitchedOff) {
    Start();
    manager->PlayOrPauseBgAudio(true);
    manager->SwitchBgAudioVisible();
    engine::GameObject& music = manager->BgAudio->GetGameObject();
    EXPECT_FALSE(music.ActiveSelf());
    EXPECT_FALSE(manager->BgAudio->IsPlaying());
    // While its object is inactive the music cannot be started, and the request is not remembered:
    // after the object is shown again a new one is needed.
    manager->PlayOrPauseBgAudio(true);
    EXPECT_FALSE(manager->BgAudio->IsPlaying());

    manager->SwitchBgAudioVisible();
    EXPECT_TRUE(music.ActiveSelf());
    EXPECT_FALSE(manager->BgAudio->IsPlaying()) << "showing it again does not start it";
    manager->PlayOrPauseBgAudio(true);
    EXPECT_TRUE(manager->BgAudio->IsPlaying());
}

TEST_F(AudioManagerTest, CallsWithoutSourcesAreHarmless) {
    manager->Init();
    manager->PlayOrPauseBgAudio(true);
    manager->SwitchBgAudioToZero();
    manager->SwitchBgAudioVisible();
    manager->SetIsPlaySound(false);
    manager->SetIsPlaySound(true);
    EXPECT_EQ(backend->PlayCount(), 0u);
}

TEST_F(AudioManagerTest, SetUpSourcesMakesAPoolPerCueFromTheVariants) {
    manager->SetUpSources(TestSounds());
    for (int value = 0; value < AudioPlayTypeCount; ++value) {
        const auto type = static_cast<AudioPlayType>(value);
        manager->PlayAudio(type);
        EXPECT_EQ(Plays(type), 1) << AudioPlayTypeName(type);
    }
    const engine::GameObject* holder = object->FindChild("WeaponHitBodyAudio");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetComponents<engine::AudioSource>().size(), 3u);
    EXPECT_EQ(manager->WolfmanBeHitDeadAudioArray.size(), 3u);
    ASSERT_TRUE(manager->BgAudio);
    EXPECT_TRUE(manager->BgAudio->Loop());
    EXPECT_EQ(manager->BgAudio->GetGameObject().Name(), "BgAudio");

    manager->SetUpSources(TestSounds());
    EXPECT_EQ(manager->ClickAudioArray.size(), 3u) << "set up once";
}

TEST_F(AudioManagerTest, ACueWithoutARecipeStaysSilent) {
    const engine::SoundLibrary partial = engine::SoundLibrary::FromText(
        R"({"sampleRate": 8000, "sounds": {"Click": {"layers": [{"wave": "sine", "duration": 0.1}]}}})",
        "test");
    // Only Click has a recipe here, and without a list of variants it makes a single clip,
    // Click/1. A cue without a recipe is logged and left silent, and the music reference stays
    // empty.
    manager->SetUpSources(partial);
    manager->Init();
    EXPECT_NE(engine::Log::Recent().find("sound Buy stays silent"), std::string::npos);
    EXPECT_FALSE(manager->BgAudio);
    manager->PlayAudio(AudioPlayType::Buy);
    manager->PlayAudio(AudioPlayType::Click);
    EXPECT_EQ(backend->PlayedClips(), std::vector<std::string>{"Click/1"});
}

TEST_F(AudioManagerTest, InitMakesTheGamesOwnSounds) {
    manager->Init();
    ASSERT_TRUE(manager->HasSources()) << "the sources are made at once, the clips come later";
    EXPECT_EQ(manager->WeaponHitBodyAudioArray.size(), 3u) << "one source per variant of the recipe";
    // Waits for the clips, which Init does not; before this a cue has its sources but may have
    // nothing to play.
    manager->FinishLoadingSounds();
    for (int value = 0; value < AudioPlayTypeCount; ++value) {
        const auto type = static_cast<AudioPlayType>(value);
        manager->PlayAudio(type);
        EXPECT_EQ(Plays(type), 1) << AudioPlayTypeName(type) << " has a recipe";
    }
    ASSERT_TRUE(manager->BgAudio);
    EXPECT_EQ(manager->BgAudio->Clip()->Name(), "BgMusic/1");
}

TEST_F(AudioManagerTest, AFaultyRecipeStopsInitWithItsName) {
    const auto previousRoot = engine::TextResources::Root();
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto root =
        std::filesystem::temp_directory_path() / ("spearfight-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Sound");
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before Init reads it.
    std::ofstream(root / "Sound/recipes.txt") << R"({"sounds": {"Click": {"layers": [{"wave": "sine"}]}}})";
    engine::TextResources::SetRoot(root);
    try {
        manager->Init();
        // Records the failure without leaving the test, so the root is still restored and the
        // folder removed below.
        ADD_FAILURE() << "a faulty recipe must not pass";
    } catch (const engine::SoundRecipeError& e) {
        EXPECT_STREQ(e.what(), "sound recipe \"Click\", layer 1: missing \"duration\"");
    }
    engine::TextResources::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
}

} // namespace
