/*
 * Publishes the latest initialised component through a static pointer; its background calls do
 * nothing.
 */
#pragma once

#include "engine/core/Component.h"

// Placeholder until the scenery is built.
class BgControl : public engine::Component {
public:
    static inline BgControl* Instance = nullptr;

    void Init() { Instance = this; }
    void OnDestroy() override {
        // A later Init may have replaced Instance, which must then stay.
        if (Instance == this) {
            Instance = nullptr;
        }
    }
    void ConfirmBg() {}
    void ShowCover() {}
};
