#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneServices.h"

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
    // The scene's game-wide managers; they go after every object, so OnDestroy handlers may still use them.
    SceneServices& Services() { return _services; }
    std::size_t ObjectCount() const { return _objects.size(); }

    // Frame stages, called by the engine loop.
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void EndOfFrame();

private:
    friend class Component;
    friend class GameObject;

    struct TimedDestroy {
        ObjectHandle handle;
        double dueAt;
    };

    void Register(Component& component);
    // An unstarted component became active and enabled: the next start pass has something to do.
    void NoteStartable() { ++_startableCount; }
    void Enlist(Component& component);
    static void InsertInCreationOrder(std::vector<Component*>& list, Component& component);
    static void RunPass(std::vector<Component*>& list, void (Component::*callback)(),
                        bool Component::*hasCallback, std::string_view where);
    void OnParentChanged(GameObject& object);
    void QueueDestroy(Object& target, double delaySeconds);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void Collect();
    static void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);

    const GameClock& _clock;
    // Declared first of the owned members, so it is destroyed last.
    SceneServices _services;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    // Every component, in creation order; the others are the subsets each frame pass needs: not yet
    // started, and started with an Update or a LateUpdate (as far as is known yet).
    std::vector<Component*> _components;
    std::vector<Component*> _pendingStarts;
    std::vector<Component*> _updates;
    std::vector<Component*> _lateUpdates;
    std::uint64_t _nextSerial = 0;
    // A pending component can only become startable through OnEnable, which counts here; with no count
    // since the last complete start pass there is nothing to start.
    std::uint64_t _startableCount = 0;
    std::uint64_t _startableCountWalked = 0;
    std::vector<std::unique_ptr<Component>> _removedComponents;
    std::vector<ObjectHandle> _destroyQueue;
    std::vector<TimedDestroy> _timedDestroys;
    bool _needsCollect = false;
};

// Shorthands for the scene the object belongs to.
void Destroy(GameObject* object, double delaySeconds = 0);
void Destroy(Component* component, double delaySeconds = 0);

} // namespace engine
