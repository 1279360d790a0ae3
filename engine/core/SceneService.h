#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneServices.h"

#include <memory>
#include <utility>

namespace engine {

// Base of a game-wide plain manager: the running scene owns it (made on first use) and destroys it with
// itself, so each new engine starts with a fresh one.
template <typename T> class SceneService {
public:
    static T& Instance() { return Engine::Get().GetScene().Services().template Get<T>(); }

    SceneService(const SceneService&) = delete;
    SceneService& operator=(const SceneService&) = delete;

protected:
    SceneService() = default;
    ~SceneService() = default;
};

// Base of a component that is the single one of its kind in its scene: it registers itself (usually in
// Awake) and is found through the running scene until it is destroyed or unregisters.
template <typename T> class SceneInstance {
public:
    // Null when no engine runs or no such component is registered.
    static T* Instance() {
        Engine* engine = Engine::TryGet();
        return engine != nullptr ? engine->GetScene().Services().template Find<T>() : nullptr;
    }

protected:
    void RegisterInstance() { Self().GetGameObject().GetScene().Services().template Register<T, T>(Self()); }
    void UnregisterInstance() {
        Self().GetGameObject().GetScene().Services().template Unregister<T, T>(Self());
    }

private:
    T& Self() { return static_cast<T&>(*this); }
};

} // namespace engine

namespace engine {

// Base of an interface that a lower layer declares and a higher one (the boot code, or a test) installs
// in the running scene; no default is made.
template <typename I> class InstalledInterface {
public:
    static I& Current() { return Engine::Get().GetScene().Services().template Installed<I>(); }
    static void Install(std::unique_ptr<I> implementation) {
        Engine::Get().GetScene().Services().template Install<I>(std::move(implementation));
    }
    static void Install(I& borrowed) { Engine::Get().GetScene().Services().template Install<I>(borrowed); }

protected:
    InstalledInterface() = default;
    ~InstalledInterface() = default;
};

} // namespace engine
