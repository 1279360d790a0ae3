#pragma once

#include "engine/core/Component.h"

// Placeholder until the battle screen is built: no view is made, so Instance stays null and callers skip it.
class PlayView : public engine::Component {
public:
    static inline PlayView* Instance = nullptr;

    void Show() {}
    void ShowSuccess() {}
    void ShowFail() {}
    void ShowOrHidePauseBtn(bool /*isShow*/) {}
};
