#pragma once

#include "engine/core/SceneService.h"

// Tells whether the current press starts on an interface element, so that a press on a button does not
// also start an aim. It reads the primary pointer, mouse or touch alike.
class JudgeClickUI : public engine::SceneService<JudgeClickUI> {
public:
    // True only in the frame in which a press begins, and only when it begins on an element.
    bool IsClickUI() const;

private:
    friend class engine::SceneServices;
    JudgeClickUI() = default;
};
