#pragma once

#include "engine/core/Component.h"

// Sets, on its first frame, whether the label on its object takes touches.
class TextLabelPropertyChange : public engine::Component {
public:
    bool RaycastTarget = false;

    void Start() override;
};
