#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Sounds an object each time it becomes active (effects, for example): when IsPlayOnShow is set and the
// player's sound switch is on, plays the object's own source with a clip drawn from AudioClipArray (or
// the source's own clip when the list is empty).
class AudioSourceControl : public engine::Component {
public:
    bool IsPlayOnShow = false;
    std::vector<std::shared_ptr<const engine::AudioClip>> AudioClipArray;

    void Awake() override;
    void OnEnable() override;

private:
    // The object's source, looked up when the object is created, or later if it was added afterwards.
    engine::AudioSource* Source();

    engine::Ref<engine::AudioSource> _audioSource;
};
