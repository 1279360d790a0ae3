#pragma once

#include "engine/core/Component.h"

// Placeholder until the loading screen is built.
class LoadingView : public engine::Component {
public:
    void Init() {}
    void Hide() {}
};
