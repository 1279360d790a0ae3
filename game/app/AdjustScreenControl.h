#pragma once

#include "engine/core/Component.h"

// Placeholder until screen fitting is built: the design area is taken as the screen, so nothing shifts.
class AdjustScreenControl : public engine::Component {
public:
    static inline AdjustScreenControl* Instance = nullptr;
    static inline float OffsetWidthHalf = 0;
    static inline float OffsetHeightHalf = 0;

    void Init() { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) {
            Instance = nullptr;
        }
    }
};
