#pragma once

#include "engine/core/Component.h"

// Placeholder until the start screen is built: no view is made, so Instance stays null and callers skip it.
class StartView : public engine::Component {
public:
    static inline StartView* Instance = nullptr;

    void Show() {}
    void InOrLeavingGame(bool /*isInGame*/) {}
    void RefreshGold(int /*oldGold*/, int /*addGold*/) {}
    void RefreshLevel() {}
};
