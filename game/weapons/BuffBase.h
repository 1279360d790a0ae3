#pragma once

#include "engine/core/Component.h"

// A lasting change to a character, added to its object and removed when it runs out.
class BuffBase : public engine::Component {
protected:
    BuffBase() = default;
};
