#pragma once

#include "engine/core/Component.h"

// The notice shown while the device has no internet connection. The start-up object drives it every frame
// through UIManager::ShowOrHideNoNetworkTipView.
class NoNetworkTipView : public engine::Component {
public:
    // Shows the notice in front of every other view, also of views opened after it was first shown.
    void Show();
    void Hide();

    void Awake() override;
};
