#pragma once

#include "engine/core/Singleton.h"

// Placeholder until the starter gifts are built. Showing them opens no view in any case.
class StarterGiftManager : public engine::Singleton<StarterGiftManager> {
public:
    void Init() {}
    bool IsAllBuy() const { return false; }
    void ShowView() {}
};
