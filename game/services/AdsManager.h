#pragma once

#include "engine/core/Singleton.h"

// Placeholder until the advertisement placements are built.
class AdsManager : public engine::Singleton<AdsManager> {
public:
    void Init() {}
};
