#pragma once

#include "engine/core/Component.h"

// Starts the advertisement provider on its first frame, with the player's own consent answer.
class AdMedManager : public engine::Component {
public:
    static constexpr const char* AppId = "00000000-0000-0000-0000-000000000001";

    void Start() override;
};
