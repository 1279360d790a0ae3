/*
 * Builds tweens by wrapping a getter and a setter in a track and handing it, with an owner and a
 * duration, to the running engine's manager. No value is read while a tween is being made: the
 * track reads its start once any delay is over, which is why SetRelative can still be chained
 * afterwards. Factories for scene objects share OnObject for the null check, and most of them
 * share TransformTrack for the accessors.
 */
#include "engine/tween/Tweens.h"

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Ref.h"
#include "engine/tween/ShakeTrack.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

Tween AddTween(Object* owner, std::unique_ptr<TweenTrack> track, double duration) {
    // Looks the manager up on each call instead of keeping a reference, because it is destroyed
    // with its engine.
    return TweenManager::Of(Engine::Get()).Add(owner, std::move(track), duration);
}

// A tween on a scene object; makeTrack builds what it drives once the object is known to exist.
template <typename MakeTrack>
Tween OnObject(GameObject* target, std::string_view what, double duration, MakeTrack makeTrack) {
    if (target == nullptr) {
        Log::Warning("{} ignored: no target object", what);
        // An empty handle has no state to lock, so setters chained onto it do nothing and callers
        // need no check of their own.
        return {};
    }
    return AddTween(target, makeTrack(Ref<GameObject>(target)), duration);
}

// A value of the object's transform, read and written through a pair of Transform members. The tween only
// touches the accessors while its owner, the object, exists.
template <typename T>
std::unique_ptr<TweenTrack>
TransformTrack(Ref<GameObject> target, T to, T (Transform::*read)() const, void (Transform::*write)(T),
               typename ValueTrack<T>::EndRule endRule = &ValueTrack<T>::PlainEnd) {
    // The lambdas hold the object and fetch its transform anew on each call, so no transform
    // pointer is stored.
    return std::make_unique<ValueTrack<T>>(
        [target, read] { return (target->GetTransform().*read)(); },
        [target, write](T value) { (target->GetTransform().*write)(value); }, to, endRule);
}

float TurnEnd(float from, float to, bool relative) {
    // An absolute turn ends at the start plus the shortest difference, which may lie beyond 360:
    // from 350 to 10 it ends at 370, a turn of 20 degrees instead of 340 backwards. A relative 360
    // from 350 ends at 710, one full turn.
    return relative ? from + to : from + Mathf::DeltaAngle(from, to);
}

} // namespace

Tween Tweens::DoMove(GameObject* target, Vec3 to, double duration) {
    return OnObject(target, "DoMove", duration, [to](Ref<GameObject> object) {
        return TransformTrack(object, to, &Transform::Position, &Transform::SetPosition);
    });
}

Tween Tweens::DoLocalMove(GameObject* target, Vec3 to, double duration) {
    return OnObject(target, "DoLocalMove", duration, [to](Ref<GameObject> object) {
        return TransformTrack(object, to, &Transform::LocalPosition, &Transform::SetLocalPosition);
    });
}

Tween Tweens::DoScale(GameObject* target, Vec3 to, double duration) {
    return OnObject(target, "DoScale", duration, [to](Ref<GameObject> object) {
        return TransformTrack(object, to, &Transform::LocalScale, &Transform::SetLocalScale);
    });
}

Tween Tweens::DoScale(GameObject* target, float to, double duration) {
    return DoScale(target, Vec3(to, to, to), duration);
}

Tween Tweens::DoRotate(GameObject* target, float degrees, double duration) {
    return OnObject(target, "DoRotate", duration, [degrees](Ref<GameObject> object) {
        // TurnEnd takes the place of the plain end rule, which would blend straight to the given
        // angle even the long way round.
        return TransformTrack(object, degrees, &Transform::EulerZ, &Transform::SetEulerZ, &TurnEnd);
    });
}

Tween Tweens::DoLocalRotate(GameObject* target, float degrees, double duration) {
    return OnObject(target, "DoLocalRotate", duration, [degrees](Ref<GameObject> object) {
        return TransformTrack(object, degrees, &Transform::LocalEulerZ, &Transform::SetLocalEulerZ, &TurnEnd);
    });
}

Tween Tweens::DoShakePosition(GameObject* target, double duration, float strength, int vibrato,
                              float randomness, bool fadeOut) {
    // The track's lambdas must copy object, a parameter that is gone by the time the track first
    // runs.
    return OnObject(target, "DoShakePosition", duration, [=](Ref<GameObject> object) {
        return std::make_unique<ShakeTrack>(
            [object] { return object->GetTransform().Position(); },
            [object](Vec3 position) { object->GetTransform().SetPosition(position); }, strength, vibrato,
            randomness, fadeOut);
    });
}

// DoFade admits only types that derive from both Component and AlphaTarget, which is what the
// reference casts below rely on. The owner is the component itself, so Kill or IsTweening on its
// game object does not find the fade.
Tween Tweens::FadeComponent(Component* target, float to, double duration) {
    if (target == nullptr) {
        Log::Warning("DoFade ignored: no target component");
        return {};
    }
    Ref<Component> component(target);
    return AddTween(target,
                    std::make_unique<ValueTrack<float>>(
                        [component] { return dynamic_cast<AlphaTarget&>(*component).Alpha(); },
                        [component](float alpha) { dynamic_cast<AlphaTarget&>(*component).SetAlpha(alpha); },
                        to),
                    duration);
}

Tween Tweens::DelayedCall(double delaySeconds, std::function<void()> callback, Object* owner) {
    // The wait is the tween's duration, with no track to drive, and the callback is its
    // completion. A SetDelay on the handle therefore adds to it: a call after 2 seconds with a
    // delay of 1 comes at 3. Killing it with completion makes the call at once.
    return AddTween(owner, nullptr, delaySeconds).OnComplete(std::move(callback));
}

void Tweens::Kill(const Object* target, bool complete) {
    TweenManager::Of(Engine::Get()).Kill(target, complete);
}

bool Tweens::IsTweening(const Object* target) {
    return TweenManager::Of(Engine::Get()).IsTweening(target);
}

std::size_t Tweens::Count() {
    return TweenManager::Of(Engine::Get()).Count();
}

// Lets the templates in the header make tweens without needing the manager's definition there.
Tween Tweens::Start(Object* owner, std::unique_ptr<TweenTrack> track, double duration) {
    return AddTween(owner, std::move(track), duration);
}

} // namespace engine
