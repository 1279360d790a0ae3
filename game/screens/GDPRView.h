#pragma once

#include "engine/core/SceneService.h"

// Placeholder until the consent notice is built: no consent is asked for, so its tip never shows.
class GDPRView : public engine::SceneService<GDPRView> {
public:
    bool IsShowTipView() const { return false; }
};
