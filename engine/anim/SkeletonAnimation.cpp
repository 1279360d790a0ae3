/*
 * Runs one skeleton and its animation state on a game object and draws the result. Advance moves
 * the state on, poses the skeleton, refreshes world transforms and only then raises the events, so
 * listeners see finished bones. BuildGeometry later reads that pose and resolves sprites through a
 * cache shared by the draws.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/GeometryBuilder.h"
#include "engine/render/VectorSprite.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data) {
    SetData(std::move(data));
}

void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
    // The cache is keyed by attachment addresses in the old data, which may be freed and reused
    // once that data goes.
    _sprites.clear();
    if (!data) {
        _skeleton.reset();
        _state.reset();
        return;
    }
    _skeleton = std::make_unique<Skeleton>(data);
    _state = std::make_unique<AnimationState>(std::move(data));
}

void SkeletonAnimation::SetSpriteLookup(SpriteLookup lookup) {
    _lookup = std::move(lookup);
    _sprites.clear();
}

void SkeletonAnimation::SetTimeScale(float scale) {
    // Infinity and NaN become 1, and a negative scale becomes 0, which pauses the track.
    _timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}

void SkeletonAnimation::OnEnable() {
    // The flag keeps a second enable from adding the component again.
    if (!_registered) {
        SkeletonSystem::Of(Engine::Get()).Add(*this);
        _registered = true;
    }
}

void SkeletonAnimation::Advance(float deltaSeconds) {
    if (!_skeleton) {
        return;
    }
    _state->Update(deltaSeconds * _timeScale);
    // A handler may have replaced the data or destroyed the object.
    if (!_skeleton || !IsActiveAndEnabled()) {
        return;
    }
    _state->Apply(*_skeleton);
    _skeleton->UpdateWorldTransform();
    FollowersDue.Raise();
    Posed.Raise(*this);
}

Affine2 SkeletonAnimation::SkeletonToWorld() const {
    return GetTransform().LocalToWorld();
}

const VectorSprite* SkeletonAnimation::SpriteOf(const SkeletonData::Attachment& region) const {
    auto found = _sprites.find(&region);
    if (found == _sprites.end()) {
        // A null result is cached too, so a missing sprite is not looked up on each draw; a new
        // lookup or new data clears it.
        found = _sprites.emplace(&region, _lookup ? _lookup(region.sprite) : nullptr).first;
    }
    return found->second.get();
}

void SkeletonAnimation::BuildGeometry(GeometryBuilder& builder, const RenderView& view) const {
    if (!_skeleton) {
        return;
    }
    const Affine2 toScreen = LocalToScreen(view);
    for (const Slot& slot : _skeleton->Slots()) {
        const SkeletonData::Attachment* attachment = slot.Attachment();
        if (attachment == nullptr || attachment->IsBoundingBox()) {
            continue;
        }
        if (const VectorSprite* sprite = SpriteOf(*attachment)) {
            const Affine2 local =
                Affine2::FromTrs(attachment->position, attachment->rotation, attachment->scale);
            // Applied from right to left: attachment to bone, bone to skeleton, skeleton to
            // screen.
            builder.DrawSprite(*sprite, toScreen * slot.GetBone().World() * local, slot.GetColor());
        }
    }
}

} // namespace engine
