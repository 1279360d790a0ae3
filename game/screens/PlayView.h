#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneService.h"

// Placeholder until the battle screen is built: no view is made, so Instance stays null and callers skip it.
class PlayView : public engine::SceneInstance<PlayView>, public engine::Component {
public:
    void Show() {}
    void ShowSuccess() {}
    void ShowFail() {}
    void ShowOrHidePauseBtn(bool /*isShow*/) {}
};
