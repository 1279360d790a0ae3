#pragma once

#include <future>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "game/services/AudioPlayType.h"

// Plays the game's sound cues and its background music, honours the player's sound switch, and keeps a
// cue from stacking on itself: a cue played less than 0.2 s of game time ago is dropped (clicks
// excepted). Each cue has a pool of sources holding variants of its sound; a free one is drawn at random.
class AudioManager : public engine::SceneInstance<AudioManager>, public engine::Component {
public:
    using SourceArray = std::vector<engine::Ref<engine::AudioSource>>;

    // Settings key of the sound switch: 1 = on (the default), any other value = off.
    static constexpr std::string_view IsPlaySoundKey = "IsPlaySound";
    static constexpr double RepeatWindowSeconds = 0.2;
    // Draws after the first while the drawn source is busy.
    static constexpr int MaxRedraws = 11;
    static constexpr double MusicFadeSeconds = 2.0;
    // The recipe resource the sources are made from, and the name of the music's recipe in it.
    static constexpr std::string_view SoundRecipes = "Sound/recipes";
    static constexpr std::string_view MusicRecipe = "BgMusic";

    engine::Ref<engine::AudioSource> BgAudio;
    SourceArray EnemyBeHitDeadAudioArray;
    SourceArray PlayerBeHitDeadAudioArray;
    SourceArray PlayerBeHitNoDeadAudioArray;
    SourceArray WeaponHitBodyAudioArray;
    SourceArray WeaponHitHeadAudioArray;
    SourceArray BuyAudioArray;
    SourceArray SwitchWeaponAudioArray;
    SourceArray SkillHitBurnAudioArray;
    SourceArray SkillHitGoldAudioArray;
    SourceArray SkillHitSuckBloodAudioArray;
    SourceArray WeaponHitFloorAudioArray;
    SourceArray WeaponHitWeaponAudioArray;
    SourceArray WeaponHitSwordHitPlayerAudioArray;
    SourceArray WolfmanBeHitDeadAudioArray;
    SourceArray SuccessAudioArray;
    SourceArray ClickAudioArray;

    // Sets Instance and reads the sound switch. When no sources are wired yet, reads the game's sound
    // recipes (a faulty recipe throws here, naming it), makes their sources at once and renders their
    // clips in the background; the clips go into the sources once they are ready (see Update). Making
    // the objects at once keeps the scene the same from run to run, however long the rendering takes.
    void Init();

    void PlayAudio(AudioPlayType type);
    // With isPlay and the sound on: stops any fade, sets the music's volume to 1 and plays it from the
    // start. Otherwise stops it.
    void PlayOrPauseBgAudio(bool isPlay);
    // Fades the music to silence over 2 s of game time.
    void SwitchBgAudioToZero();
    // Turns the music's object on or off.
    void SwitchBgAudioVisible();

    bool IsPlaySound() const { return _isPlaySound; }
    // Writes the switch to the settings. Turning it off also stops the music; turning it on starts
    // nothing (the music waits for the next level start).
    void SetIsPlaySound(bool isPlaySound);

    // Makes the music source and one source per variant of every cue, as children of this object, with
    // the library's clips. Done once; a cue without a recipe is logged and stays silent.
    void SetUpSources(const engine::SoundLibrary& library);
    // Waits for the rendering that Init started and puts its clips into the sources.
    void FinishLoadingSounds();
    bool HasSources() const;

    // The source of the random draws for sound (kept apart from the game's own random source, so that
    // sound on or off never changes how a seeded battle plays). Each game starts it afresh, so one run's
    // sounds do not depend on what an earlier game in the same process played.
    engine::Random& SoundRandom() { return _soundRandom; }

    void Update() override;
    void OnDestroy() override;

private:
    static constexpr std::uint64_t SoundRandomSeed = 0x50F7C0DEULL;

    struct PlayedCue {
        AudioPlayType type;
        double until;
    };

    // The cue's pool; null for a value that is no cue.
    const SourceArray* SourcesFor(AudioPlayType type) const;
    SourceArray* SourcesFor(AudioPlayType type);
    bool IsInRepeatWindow(AudioPlayType type);
    engine::AudioSource* DrawSource(const SourceArray& sources);
    void CreateSources(const engine::SoundLibrary::VariantCounts& counts);
    void AssignClips(const engine::SoundLibrary& library);
    void TakeRenderedSounds();

    bool _isPlaySound = true;
    // Cues played within the last 0.2 s of game time, each with the time its window ends.
    std::vector<PlayedCue> _playingType;
    std::shared_future<engine::SoundLibrary> _renderingSounds;
    engine::Random _soundRandom{SoundRandomSeed};
};
