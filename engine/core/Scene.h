#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class GameClock;

// Owns every scene object. Destroys are deferred to the end of the frame, so objects stay valid for the
// rest of the frame in which they were destroyed.
class Scene {
public:
    explicit Scene(const GameClock& clock);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Destroys the object and all its children at the end of the frame (or of the frame in which the delay,
    // on game time, has passed).
    void Destroy(GameObject* object, double delaySeconds = 0);
    void Destroy(Component* component, double delaySeconds = 0);

    // An object by path from a root, e.g. "Canvas/StartView/StartBtn".
    GameObject* Find(std::string_view path) const;
    const std::vector<GameObject*>& Roots() const { return _roots; }
    std::size_t ObjectCount() const { return _objects.size(); }

    // Frame stages, called by the engine loop.
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void EndOfFrame();

private:
    friend class GameObject;

    struct TimedDestroy {
        ObjectHandle handle;
        double dueAt;
    };

    void Register(Component& component) { _components.push_back(&component); }
    void OnParentChanged(GameObject& object);
    void QueueDestroy(Object& target, double delaySeconds);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void Collect();
    static void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);

    const GameClock& _clock;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<Component*> _components;
    std::vector<std::unique_ptr<Component>> _removedComponents;
    std::vector<ObjectHandle> _destroyQueue;
    std::vector<TimedDestroy> _timedDestroys;
    bool _needsCollect = false;
};

// Shorthands for the scene the object belongs to.
void Destroy(GameObject* object, double delaySeconds = 0);
void Destroy(Component* component, double delaySeconds = 0);

} // namespace engine
