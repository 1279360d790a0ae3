#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Placeholder until the resource packages are built: there are no templates, so instantiating one gives
// nothing (with a log line) and the packages count as loaded at once.
class ResArchiveManager : public engine::Component {
public:
    static inline ResArchiveManager* Instance = nullptr;

    void Init() { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) {
            Instance = nullptr;
        }
    }
    float Progress() const { return 1.0f; }
    engine::GameObject* InstantiateTemplate(const std::string& name, engine::GameObject* parent);
};
