#pragma once

#include "engine/core/Component.h"

// Placeholder until the views are built: no view is made, so there is no exit prompt (the back key asks
// nothing and never quits) and no network notice.
class UIManager : public engine::Component {
public:
    static inline UIManager* Instance = nullptr;

    void Init() { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) {
            Instance = nullptr;
        }
    }
    void LoadUIComplete() {}
    bool ShowExitGameTipView() { return true; }
    void ShowOrHideNoNetworkTipView(bool /*isVisible*/) {}
};
