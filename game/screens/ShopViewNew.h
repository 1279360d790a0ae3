#pragma once

#include "engine/core/SceneService.h"
#include "game/services/SeamNotice.h"

// Placeholder until the shop is built: opening it shows nothing.
class ShopViewNew : public engine::SceneService<ShopViewNew> {
public:
    void Show() { _show.Write("shop: the shop view comes with the shop; nothing to show"); }

private:
    SeamNotice _show;
};
