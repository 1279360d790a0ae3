/*
 * Creates sound sources first and fills them with clips later: Init builds the pools from the
 * recipe counts while the clips render in the background, and Update or FinishLoadingSounds hands
 * the clips over once. SetUpSources does both steps at once from a finished library. PlayAudio
 * then passes a cue through the sound switch, the repeat window and the random draw from its pool.
 * The music has a single source, driven apart from the cues.
 */
#include "game/services/AudioManager.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "engine/audio/PendingSoundLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

double GameTime() {
    return engine::Clock().Time();
}

} // namespace

void AudioManager::Init() {
    RegisterInstance();
    _isPlaySound = engine::Prefs::GetInt(IsPlaySoundKey, 1) == 1;
    // Keeps a second Init from building the sources twice. The future is tested too, because
    // recipes that yield no source leave HasSources false while a rendering is already under way.
    if (!HasSources() && !_renderingSounds.valid()) {
        engine::PendingSoundLibrary pending = engine::SoundLibrary::LoadAsync(SoundRecipes);
        CreateSources(pending.Counts);
        _renderingSounds = std::move(pending.Library);
    }
}

void AudioManager::PlayAudio(AudioPlayType type) {
    if (!_isPlaySound) {
        return;
    }
    const bool isClick = type == AudioPlayType::Click;
    // Clicks skip this test and are not recorded below, so quick taps each sound.
    if (!isClick && IsInRepeatWindow(type)) {
        return;
    }
    const SourceArray* sources = SourcesFor(type);
    if (sources == nullptr) {
        engine::Log::Error("No Audio Type:{}", static_cast<int>(type));
        return;
    }
    if (engine::AudioSource* source = DrawSource(*sources)) {
        source->Play();
    } else {
        engine::Log::Debug("sound {} has no source yet", AudioPlayTypeName(type));
    }
    if (!isClick) {
        // Recorded even when no source could play. A cue played at 10.0 s is held until 10.2 s: a
        // repeat at 10.1 s is dropped, one at 10.2 s goes through.
        _playingType.push_back({type, GameTime() + RepeatWindowSeconds});
    }
}

void AudioManager::PlayOrPauseBgAudio(bool isPlay) {
    engine::AudioSource* music = BgAudio.Get();
    if (music == nullptr) {
        return;
    }
    if (isPlay && _isPlaySound) {
        // A fade still running from SwitchBgAudioToZero would pull the volume down again, so it
        // ends before the volume is set.
        music->StopFade();
        music->SetVolume(1.0f);
        music->Play();
    } else {
        music->Stop();
    }
}

void AudioManager::SwitchBgAudioToZero() {
    if (engine::AudioSource* music = BgAudio.Get()) {
        // Lowers the volume without stopping the source; PlayOrPauseBgAudio(true) brings it back
        // to 1.
        music->FadeVolume(0.0f, MusicFadeSeconds);
    }
}

void AudioManager::SwitchBgAudioVisible() {
    if (engine::AudioSource* music = BgAudio.Get()) {
        engine::GameObject& object = music->GetGameObject();
        object.SetActive(!object.ActiveSelf());
    }
}

void AudioManager::SetIsPlaySound(bool isPlaySound) {
    // Cues already sounding play on; the switch holds back later PlayAudio calls and stops the
    // music.
    _isPlaySound = isPlaySound;
    engine::Prefs::SetInt(IsPlaySoundKey, isPlaySound ? 1 : 0);
    if (!isPlaySound) {
        PlayOrPauseBgAudio(false);
    }
}

void AudioManager::SetUpSources(const engine::SoundLibrary& library) {
    // Init's sources count as well, so a library meant to replace the rendered sounds has to come
    // before Init, which then starts no rendering.
    if (HasSources()) {
        engine::Log::Warning("sound sources are set up already");
        return;
    }
    CreateSources(library.Counts());
    AssignClips(library);
}

void AudioManager::CreateSources(const engine::SoundLibrary::VariantCounts& counts) {
    engine::Scene& scene = GetGameObject().GetScene();
    // Without this recipe BgAudio stays null, which the music methods check for.
    if (!counts.contains(MusicRecipe)) {
        engine::Log::Warning("no background music: the sound recipes have no {}", MusicRecipe);
    } else {
        auto* music = scene.CreateObject("BgAudio", &GetGameObject())->AddComponent<engine::AudioSource>();
        music->SetLoop(true);
        BgAudio = music;
    }
    for (int value = 0; value < AudioPlayTypeCount; ++value) {
        const auto type = static_cast<AudioPlayType>(value);
        const std::string_view name = AudioPlayTypeName(type);
        const auto count = counts.find(name);
        if (count == counts.end()) {
            engine::Log::Warning("sound {} stays silent: the sound recipes have no recipe of that name",
                                 name);
            continue;
        }
        engine::GameObject* holder = scene.CreateObject(std::string(name) + "Audio", &GetGameObject());
        SourceArray& sources = *SourcesFor(type);
        // All variants of a cue sit on one holder object, in variant order; AssignClips relies on
        // that order to match clips by index.
        for (std::size_t variant = 0; variant < count->second; ++variant) {
            sources.emplace_back(holder->AddComponent<engine::AudioSource>());
        }
    }
}

// The n-th source of a cue gets the n-th variant of its sound.
void AudioManager::AssignClips(const engine::SoundLibrary& library) {
    if (engine::AudioSource* music = BgAudio.Get()) {
        const engine::SoundLibrary::Clips& clips = library.Variants(MusicRecipe);
        music->SetClip(clips.empty() ? nullptr : clips.front());
    }
    for (int value = 0; value < AudioPlayTypeCount; ++value) {
        const auto type = static_cast<AudioPlayType>(value);
        const engine::SoundLibrary::Clips& clips = library.Variants(AudioPlayTypeName(type));
        const SourceArray& sources = *SourcesFor(type);
        // Stops at the shorter list: three sources and two clips leave the third source without a
        // new clip. A source destroyed while the clips rendered is skipped.
        for (std::size_t i = 0; i < sources.size() && i < clips.size(); ++i) {
            if (engine::AudioSource* source = sources[i].Get()) {
                source->SetClip(clips[i]);
            }
        }
    }
}

void AudioManager::FinishLoadingSounds() {
    // Does nothing when no rendering was started or its clips were already taken; otherwise blocks
    // the calling thread until the rendering ends.
    if (_renderingSounds.valid()) {
        _renderingSounds.wait();
        TakeRenderedSounds();
    }
}

bool AudioManager::HasSources() const {
    if (BgAudio.Get() != nullptr) {
        return true;
    }
    for (int value = 0; value < AudioPlayTypeCount; ++value) {
        // A pool counts by its entries, even if their sources have since been destroyed, whereas
        // the music counts only while its source lives.
        if (!SourcesFor(static_cast<AudioPlayType>(value))->empty()) {
            return true;
        }
    }
    return false;
}

void AudioManager::Update() {
    // valid() comes first because waiting on an empty future is undefined. The zero timeout only
    // polls, so a frame never waits for the rendering.
    if (_renderingSounds.valid() &&
        _renderingSounds.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        TakeRenderedSounds();
    }
}

void AudioManager::OnDestroy() {
    UnregisterInstance();
}

void AudioManager::TakeRenderedSounds() {
    // Let go of the future first, so a failed rendering is reported once.
    const std::shared_future<engine::SoundLibrary> rendering = std::exchange(_renderingSounds, {});
    // get() rethrows a failure of the rendering. The library it returns belongs to the future's
    // shared state, which the local copy keeps alive during the assignment.
    AssignClips(rendering.get());
}

AudioManager::SourceArray* AudioManager::SourcesFor(AudioPlayType type) {
    // Reuses the const lookup so that the switch exists once; casting const away is valid because
    // this object is not const here.
    return const_cast<SourceArray*>(std::as_const(*this).SourcesFor(type));
}

// Every cue needs a case here: CreateSources and AssignClips dereference the result for each value
// below AudioPlayTypeCount without a null check.
const AudioManager::SourceArray* AudioManager::SourcesFor(AudioPlayType type) const {
    switch (type) {
    case AudioPlayType::EnemyBeHitDead:
        return &EnemyBeHitDeadAudioArray;
    case AudioPlayType::PlayerBeHitDead:
        return &PlayerBeHitDeadAudioArray;
    case AudioPlayType::PlayerBeHitNoDead:
        return &PlayerBeHitNoDeadAudioArray;
    case AudioPlayType::WeaponHitBody:
        return &WeaponHitBodyAudioArray;
    case AudioPlayType::WeaponHitHead:
        return &WeaponHitHeadAudioArray;
    case AudioPlayType::Buy:
        return &BuyAudioArray;
    case AudioPlayType::SwitchWeapon:
        return &SwitchWeaponAudioArray;
    case AudioPlayType::SkillHitBurn:
        return &SkillHitBurnAudioArray;
    case AudioPlayType::SkillHitGold:
        return &SkillHitGoldAudioArray;
    case AudioPlayType::SkillHitSuckBlood:
        return &SkillHitSuckBloodAudioArray;
    case AudioPlayType::WeaponHitFloor:
        return &WeaponHitFloorAudioArray;
    case AudioPlayType::WeaponHitWeapon:
        return &WeaponHitWeaponAudioArray;
    case AudioPlayType::WeaponHitSwordHitPlayer:
        return &WeaponHitSwordHitPlayerAudioArray;
    case AudioPlayType::WolfmanBeHit:
        return &WolfmanBeHitDeadAudioArray;
    case AudioPlayType::Success:
        return &SuccessAudioArray;
    case AudioPlayType::Click:
        return &ClickAudioArray;
    }
    return nullptr;
}

// Drops expired entries before searching, which also keeps the list short. The small tolerance
// lets a cue through at the very end of its window despite rounding.
bool AudioManager::IsInRepeatWindow(AudioPlayType type) {
    const double now = GameTime();
    std::erase_if(_playingType,
                  [now](const PlayedCue& cue) { return now + engine::GameClock::TimeEpsilon >= cue.until; });
    return std::any_of(_playingType.begin(), _playingType.end(),
                       [type](const PlayedCue& cue) { return cue.type == type; });
}

// A random source of the pool; while the drawn one is busy, draws again a bounded number of times, then
// takes the last one drawn (which restarts if it is still playing).
engine::AudioSource* AudioManager::DrawSource(const SourceArray& sources) {
    // Destroyed sources are left out first, so each draw lands on a usable one.
    std::vector<engine::AudioSource*> live;
    for (const auto& ref : sources) {
        if (engine::AudioSource* source = ref.Get()) {
            live.push_back(source);
        }
    }
    if (live.empty()) {
        return nullptr;
    }
    auto draw = [this, &live] {
        return live[static_cast<std::size_t>(_soundRandom.Range(0, static_cast<int>(live.size())))];
    };
    engine::AudioSource* chosen = draw();
    // Draws may repeat a source, so a free one can be missed. With a single busy source all 11
    // redraws return it, and the caller restarts it.
    for (int redraw = 0; redraw < MaxRedraws && chosen->IsPlaying(); ++redraw) {
        chosen = draw();
    }
    return chosen;
}
