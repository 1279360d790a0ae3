/*
 * Plays the object's source on each activation, after checking its own flag, the audio manager and
 * the sound switch.
 */
#include "game/services/AudioSourceControl.h"

#include "engine/core/GameObject.h"
#include "game/services/AudioManager.h"

void AudioSourceControl::Awake() {
    _audioSource = GetGameObject().GetComponent<engine::AudioSource>();
}

void AudioSourceControl::OnEnable() {
    if (!IsPlayOnShow || AudioManager::Instance() == nullptr || !AudioManager::Instance()->IsPlaySound()) {
        return;
    }
    engine::AudioSource* source = Source();
    if (source == nullptr) {
        return;
    }
    if (!AudioClipArray.empty()) {
        // Drawn from the manager's sound random source, so these picks leave the game's own random
        // sequence untouched.
        const int pick =
            AudioManager::Instance()->SoundRandom().Range(0, static_cast<int>(AudioClipArray.size()));
        source->SetClip(AudioClipArray[static_cast<std::size_t>(pick)]);
    }
    source->Play();
}

engine::AudioSource* AudioSourceControl::Source() {
    // Looks again while the reference is empty, which also covers a source that was destroyed and
    // replaced.
    if (_audioSource.Get() == nullptr) {
        _audioSource = GetGameObject().GetComponent<engine::AudioSource>();
    }
    return _audioSource.Get();
}
