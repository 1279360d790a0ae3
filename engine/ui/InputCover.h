#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

// A full-screen element that takes every press while it is shown, so nothing behind it (buttons, the aim)
// reacts: it stretches over its parent (put it directly under the canvas) and draws its colour, clear by
// default, over what lies behind.
class InputCover : public Graphic {
public:
    InputCover();

    void Awake() override;
    void BuildGeometry(GeometryBuilder& builder, const RenderView& view) const override;
};

} // namespace engine
