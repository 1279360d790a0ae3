#pragma once

#include <functional>

#include "engine/core/Component.h"

// Placeholder until the tutorial circle is built.
class GuideCircleControl : public engine::Component {
public:
    void Show(std::function<void(bool)> /*onShown*/) {}
    void Hide() {}
};
