/*
 * Null-tolerant helpers shared by the equipment screens: with no audio manager or an unset object
 * reference the call does nothing, so callers need no checks of their own.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/AudioManager.h"

// Small calls the equipment screens make everywhere.
namespace EquipmentUi {

inline void PlayAudio(AudioPlayType type) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayAudio(type);
    }
}

inline void PlayClick() {
    PlayAudio(AudioPlayType::Click);
}

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

} // namespace EquipmentUi
