#pragma once

#include "engine/core/SceneService.h"

// Placeholder until the advertisement placements are built.
class AdsManager : public engine::SceneService<AdsManager> {
public:
    void Init() {}
};
