#pragma once

#include <functional>

#include "engine/core/SceneService.h"

// Placeholder until the daily gift is built: no gift is ever due, so its view never opens.
class DailyGiftManager : public engine::SceneService<DailyGiftManager> {
public:
    void Init() {}
    bool IsPopupDailyGift() const { return false; }
    void ShowView(std::function<void()> onClosed) {
        if (onClosed) {
            onClosed();
        }
    }
};
