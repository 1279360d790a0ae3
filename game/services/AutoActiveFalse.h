#pragma once

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

// Hides its object AutoTime seconds (game time) after each showing. Hiding the object earlier stops the
// wait, and showing it again starts a new one.
class AutoActiveFalse : public engine::Component {
public:
    float AutoTime = 2;

    void OnEnable() override;

private:
    engine::Routine HideLater();
};
