#pragma once

#include "engine/core/Singleton.h"

// Placeholder until the shop data is built.
class ShopDataManager : public engine::Singleton<ShopDataManager> {
public:
    void Init() {}
};
