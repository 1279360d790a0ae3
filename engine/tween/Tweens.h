#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenMath.h"
#include "engine/tween/ValueTrack.h"

namespace engine {

class Component;
class GameObject;
class Object;

// A component whose opacity fades can drive.
template <typename T>
concept FadeableComponent = std::derived_from<T, Component> && std::derived_from<T, AlphaTarget>;

// Making tweens in game code, on the running engine's TweenManager:
//   Tweens::DoScale(button, 1.2f, 0.3).SetDelay(3).OnComplete([button] { Tweens::DoScale(button, 1, 0.3); });
// Transform tweens belong to the scene object, fades to the component, value tweens to the owner given;
// destroying the owner ends its tweens silently, and Kill(owner) stops them. A null scene object gives an
// inactive handle and a warning.
class Tweens {
public:
    // World and local position.
    static Tween DoMove(GameObject* target, Vec3 to, double duration);
    static Tween DoLocalMove(GameObject* target, Vec3 to, double duration);
    // Local scale; the float form scales all three axes alike.
    static Tween DoScale(GameObject* target, Vec3 to, double duration);
    static Tween DoScale(GameObject* target, float to, double duration);
    // Z rotation in degrees, world and local. An absolute target is reached the short way round; a relative
    // one turns by exactly the amount given, so SetRelative() with 360 spins once.
    static Tween DoRotate(GameObject* target, float degrees, double duration);
    static Tween DoLocalRotate(GameObject* target, float degrees, double duration);
    // Shakes the world position around where it is when the shake starts and ends back there. strength:
    // the largest offset in world units; vibrato: the number of shakes over the duration; randomness:
    // spread of the shake directions in degrees (0 to 180); fadeOut: the swings shrink to nothing at the
    // end.
    static Tween DoShakePosition(GameObject* target, double duration, float strength, int vibrato = 10,
                                 float randomness = 90, bool fadeOut = true);

    // Opacity of a component that exposes one.
    template <FadeableComponent T> static Tween DoFade(T* target, float to, double duration) {
        return FadeComponent(target, to, duration);
    }

    // Any float, Vec2, Vec3 or Color, read by the getter when the tween starts:
    //   Tweens::To(this, [this] { return _volume; }, [this](float v) { SetVolume(v); }, 0.0f, 2.0);
    // owner ties the tween to an object (null for none); the getter and setter must stay usable while
    // that object exists.
    template <TweenValue T>
    static Tween To(Object* owner, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T to, double duration) {
        return Start(owner, std::make_unique<ValueTrack<T>>(std::move(getter), std::move(setter), to),
                     duration);
    }
    // The same between two given values.
    template <TweenValue T>
    static Tween FromTo(Object* owner, T from, std::type_identity_t<T> to, double duration,
                        std::type_identity_t<std::function<void(T)>> setter) {
        std::function<T()> constant = [from] { return from; };
        return To<T>(owner, std::move(constant), std::move(setter), to, duration);
    }

    // Calls back once the delay is over; SetRealTime makes it run through a pause.
    static Tween DelayedCall(double delaySeconds, std::function<void()> callback, Object* owner = nullptr);

    static void Kill(const Object* target, bool complete = false);
    static bool IsTweening(const Object* target);
    static std::size_t Count();

private:
    static Tween FadeComponent(Component* target, float to, double duration);
    static Tween Start(Object* owner, std::unique_ptr<TweenTrack> track, double duration);
};

} // namespace engine
