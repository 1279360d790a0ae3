/*
 * Holds a clip with its settings and passes each sound call to the backend installed at that
 * moment, using the voice id from the last Play. A stale id is harmless because backends accept
 * any id and ids are not reused. Fades are stepped in Update, which ends in SetVolume, so a
 * playing voice follows them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    _clip = std::move(clip);
}

// The clamped value is kept even when no voice is live, and the next Play starts with it. A
// running fade overwrites it on its next Update.
void AudioSource::SetVolume(float volume) {
    _volume = Mathf::Clamp01(volume);
    AudioSystem::Backend().SetVolume(_voice, _volume);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Debug("sound not played: the source on '{}' is inactive", GetGameObjectOrNull() ? Name() : "?");
        return;
    }
    if (_clip == nullptr) {
        return;
    }
    AudioBackend& backend = AudioSystem::Backend();
    // The old voice must stop before its id is overwritten; a looping clip would otherwise play on
    // with nothing left to stop it.
    backend.Stop(_voice);
    _voice = backend.Play(_clip, _volume, _loop);
}

void AudioSource::Stop() {
    AudioSystem::Backend().Stop(_voice);
    _voice = 0;
}

void AudioSource::Pause() {
    AudioSystem::Backend().Pause(_voice);
}

void AudioSource::UnPause() {
    AudioSystem::Backend().Resume(_voice);
}

bool AudioSource::IsPlaying() const {
    return AudioSystem::Backend().IsPlaying(_voice);
}

bool AudioSource::IsPaused() const {
    return AudioSystem::Backend().IsPaused(_voice);
}

void AudioSource::FadeVolume(float target, float seconds) {
    target = Mathf::Clamp01(target);
    // Written as a negation so that NaN also takes the immediate path.
    if (!(seconds > 0.0f)) {
        _fade.reset();
        SetVolume(target);
        return;
    }
    // Starting from the current volume lets a new fade take over from a running one without a
    // jump.
    _fade = Fade{_volume, target, seconds, Clock().Time()};
}

void AudioSource::OnEnable() {
    if (PlayOnEnable) {
        Play();
    }
}

// Only the voice is dropped; the fade stays and is picked up by the clock once updates return.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Update() {
    if (!_fade) {
        return;
    }
    const double elapsed = Clock().Time() - _fade->startedAt;
    // Copied out because the reset below destroys the fade it comes from.
    const float target = _fade->to;
    // Game time is a sum of frame times; the tolerance lets a fade end on the frame that reaches its end.
    if (elapsed + GameClock::TimeEpsilon >= _fade->duration) {
        _fade.reset();
        SetVolume(target);
        return;
    }
    // From 1 to 0 over 2 seconds, 0.5 seconds in, the fraction is 0.25 and the volume 0.75.
    SetVolume(Mathf::Lerp(_fade->from, target, static_cast<float>(elapsed / _fade->duration)));
}

} // namespace engine
