#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorSprite.h"

namespace engine {

class AnimationClip;

// The objects one clip animates below one animated object, found once when bound, so that a frame only
// samples curves and writes values. Targets destroyed since are skipped.
class ClipBinding {
public:
    // Finds every track's object by path below the root (and the sprites of sprite keys); what is missing is
    // logged once here and left out.
    void Bind(const AnimationClip& clip, GameObject& root);
    // Remembers the current transform values of the clip's targets, the start of a cross-fade.
    void CaptureBlendStart();
    // Writes the clip's pose at a time; below a weight of 1 transform values lie that far from the captured
    // start towards the pose (active flags and sprites switch at once).
    void Apply(const AnimationClip& clip, float time, float weight) const;

private:
    struct VectorTarget {
        Ref<GameObject> object;
        Vec2 blendStart;
    };
    struct AngleTarget {
        Ref<GameObject> object;
        float blendStart = 0;
    };
    struct SpriteTarget {
        Ref<SpriteRenderer> renderer;
        // One per key; null where the sprite was not found.
        std::vector<std::shared_ptr<const VectorSprite>> sprites;
    };

    std::vector<VectorTarget> _positions;
    std::vector<AngleTarget> _rotations;
    std::vector<VectorTarget> _scales;
    std::vector<Ref<GameObject>> _actives;
    std::vector<SpriteTarget> _sprites;
};

} // namespace engine
