#pragma once

#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/services/AudioManager.h"

// Small calls every view makes on its template's elements, each of which may be missing.
namespace ViewCalls {

inline void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayAudio(AudioPlayType::Click);
    }
}

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

inline bool IsActive(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveSelf();
}

// The button on an element or inside it (a cover beside it is then no part of the button).
inline engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& element) {
    return element ? element->GetComponentInChildren<engine::Button>(true) : nullptr;
}

inline void AddListener(engine::Button* button, std::function<void()> listener) {
    if (button != nullptr) {
        button->AddListener(std::move(listener));
    }
}

} // namespace ViewCalls
