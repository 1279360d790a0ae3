#pragma once

#include "engine/core/Component.h"

// An element that changes with the interface's look theme. It takes the current theme on its first frame,
// so elements made after a switch match the rest, and again whenever SkinManager switches.
class SkinBase : public engine::Component {
public:
    // Applies SkinManager::CurrentTheme to the element; the base has nothing to change.
    virtual void ChangeSkin() {}

    void Start() override { ChangeSkin(); }

protected:
    static bool IsFirstTheme();
};
