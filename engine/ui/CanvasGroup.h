#pragma once

#include "engine/core/Component.h"
#include "engine/tween/AlphaTarget.h"

namespace engine {

// Fades a whole interface subtree at once (its alpha multiplies every graphic below it) and can let input
// pass through it. One per object. Fade tweens drive its alpha like a graphic's.
class CanvasGroup : public Component, public AlphaTarget {
public:
    float Alpha() const override { return _alpha; }
    void SetAlpha(float alpha) override { _alpha = alpha; }

    // Off: the graphics below it are skipped by the hit test, as if they were not there.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

private:
    float _alpha = 1;
    bool _blocksRaycasts = true;
};

} // namespace engine
