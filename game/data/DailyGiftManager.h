#pragma once

#include <functional>

#include "engine/core/SceneService.h"
#include "game/services/SeamNotice.h"

// Placeholder until the daily gift is built: no gift is ever due, so its view never opens.
class DailyGiftManager : public engine::SceneService<DailyGiftManager> {
public:
    void Init() {}
    bool IsPopupDailyGift() const { return false; }
    // Whether the start screen shows its gift button: never while no gift exists.
    bool IsShowDailyGift() const { return false; }
    void ShowView(std::function<void()> onClosed) {
        _showView.Write("daily gift: the gift view comes with the daily gift; nothing to show");
        if (onClosed) {
            onClosed();
        }
    }

private:
    SeamNotice _showView;
};
