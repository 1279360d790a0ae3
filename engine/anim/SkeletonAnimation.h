#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Event.h"
#include "engine/render/Renderer.h"

namespace engine {

class VectorSprite;

// A skeleton on its object: every frame, in the animation stage and on game time, its track advances (its
// notifications arrive then), the skeleton is posed, bone followers move, and Posed is raised; all of it
// before the end-of-frame work and the next physics step. Region attachments are drawn in slot order with
// the vector sprites they name. Disabled, it neither advances nor draws; its track, time and queue stay as
// they are through its object's deactivation and reactivation.
class SkeletonAnimation : public Renderer {
public:
    using SpriteLookup = std::function<std::shared_ptr<const VectorSprite>(std::string_view)>;

    SkeletonAnimation() = default;
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);

    // A fresh skeleton in its setup pose and an empty track.
    void SetData(std::shared_ptr<const SkeletonData> data);
    // Null until data is set.
    Skeleton* GetSkeleton() const { return _skeleton.get(); }
    AnimationState* State() const { return _state.get(); }

    void SetSpriteLookup(SpriteLookup lookup);
    // Multiplies the game time the track advances by; at least 0.
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);

    // The engine calls this every frame while the component is active and enabled.
    void Advance(float deltaSeconds);
    // The skeleton's space to the world.
    Affine2 SkeletonToWorld() const;

    // Raised after each frame's pose, once bone followers have moved.
    Event<SkeletonAnimation&> Posed;
    // For bone followers, which move before Posed is raised.
    Event<> FollowersDue;

    void OnEnable() override;
    void BuildGeometry(GeometryBuilder& builder, const RenderView& view) const override;

private:
    const VectorSprite* SpriteOf(const SkeletonData::Attachment& region) const;

    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<AnimationState> _state;
    SpriteLookup _lookup;
    mutable std::unordered_map<const SkeletonData::Attachment*, std::shared_ptr<const VectorSprite>> _sprites;
    float _timeScale = 1;
    bool _registered = false;
};

} // namespace engine
