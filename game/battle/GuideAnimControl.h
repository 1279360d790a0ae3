#pragma once

#include <functional>

#include "engine/core/Component.h"

// Placeholder until the tutorial hand animation is built.
class GuideAnimControl : public engine::Component {
public:
    void Init() {}
    void Show(std::function<void()> onEnd) { onEnd(); }
};
