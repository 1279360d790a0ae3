#include "engine/core/Scene.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "engine/core/ErrorReporter.h"
#include "engine/core/GameClock.h"

namespace engine {

Scene::Scene(const GameClock& clock) : _clock(clock) {}

Scene::~Scene() {
    // Every OnDestroy runs while all objects still exist; then everything goes. A handler may still add
    // objects and components; those are destroyed in turn.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        if (!c->_destroyed) {
            c->EngineDestroy();
        }
    }
    _components.clear();
    _pendingStarts.clear();
    _updates.clear();
    _lateUpdates.clear();
    for (auto& object : _objects) {
        object->_children.clear();
        object->_parent = nullptr;
    }
    _objects.clear();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* object = _objects.back().get();
    _roots.push_back(object);
    if (parent != nullptr) {
        object->SetParent(parent, false);
    }
    return object;
}

void Scene::OnParentChanged(GameObject& object) {
    std::erase(_roots, &object);
    if (object.Parent() == nullptr) {
        _roots.push_back(&object);
    }
}

void Scene::Destroy(GameObject* object, double delaySeconds) {
    if (object == nullptr || object->_destroyRequested) {
        return;
    }
    if (delaySeconds <= 0) {
        object->_destroyRequested = true;
    }
    QueueDestroy(*object, delaySeconds);
}

void Scene::Destroy(Component* component, double delaySeconds) {
    if (component == nullptr || component->_destroyRequested) {
        return;
    }
    if (delaySeconds <= 0) {
        component->_destroyRequested = true;
    }
    QueueDestroy(*component, delaySeconds);
}

void Scene::QueueDestroy(Object& target, double delaySeconds) {
    if (delaySeconds > 0) {
        _timedDestroys.push_back({target.Handle(), _clock.Time() + delaySeconds});
    } else {
        _destroyQueue.push_back(target.Handle());
    }
}

GameObject* Scene::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* root : _roots) {
        if (root->Name() == head && !root->_destroyRequested) {
            if (GameObject* found = root->Find(rest)) {
                return found;
            }
        }
    }
    return nullptr;
}

void Scene::Register(Component& component) {
    component._serial = _nextSerial++;
    _components.push_back(&component);
    _pendingStarts.push_back(&component);
}

// A component takes part in the per-frame passes from its Start on.
void Scene::Enlist(Component& component) {
    InsertInCreationOrder(_updates, component);
    InsertInCreationOrder(_lateUpdates, component);
}

// Usually the newest component starts last; one that waited on an inactive object goes back to its place.
void Scene::InsertInCreationOrder(std::vector<Component*>& list, Component& component) {
    if (list.empty() || list.back()->_serial < component._serial) {
        list.push_back(&component);
        return;
    }
    auto later =
        std::upper_bound(list.begin(), list.end(), component._serial,
                         [](std::uint64_t serial, const Component* c) { return serial < c->_serial; });
    list.insert(later, &component);
}

void Scene::RunStart() {
    if (_startableCount == _startableCountWalked) {
        return;
    }
    // Counted before the walk: a component that becomes startable during it, behind the walk, is due next
    // frame. A failure that ends the frame leaves the count unwalked, so the rest goes next frame too.
    const std::uint64_t startableCount = _startableCount;
    // Components created by a Start also start this frame: the list may grow while it is walked. Inactive
    // ones wait for a later frame.
    bool startedAny = false;
    for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* c = _pendingStarts[i];
        if (!c->_started && c->IsActiveAndEnabled()) {
            // Enlisted first, so that a Start that fails still leaves it updated like any started one.
            Enlist(*c);
            c->EngineStart();
            startedAny = true;
        }
    }
    if (startedAny) {
        std::erase_if(_pendingStarts, [](const Component* c) { return c->_started || c->_destroyed; });
    }
    _startableCountWalked = startableCount;
}

void Scene::RunUpdate() {
    RunPass(_updates, &Component::Update, &Component::_hasUpdate, "Update");
}

void Scene::RunLateUpdate() {
    RunPass(_lateUpdates, &Component::LateUpdate, &Component::_hasLateUpdate, "LateUpdate");
}

// Calls one per-frame callback on a list of started components, in creation order, skipping the disabled
// and the destroyed (they keep their place). A component whose class turns out to have no such callback
// leaves the list after the pass. Only a Start enlists, so a pass never sees its list grow; the count is
// taken first all the same.
void Scene::RunPass(std::vector<Component*>& list, void (Component::*callback)(),
                    bool Component::*hasCallback, std::string_view where) {
    bool anyWithout = false;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->IsActiveAndEnabled()) {
            ErrorReporter::GuardCall(c, where, [c, callback] { (c->*callback)(); });
            anyWithout = anyWithout || !(c->*hasCallback);
        }
    }
    if (anyWithout) {
        std::erase_if(list, [hasCallback](const Component* c) { return !(c->*hasCallback); });
    }
}

void Scene::EndOfFrame() {
    double now = _clock.Time();
    for (auto it = _timedDestroys.begin(); it != _timedDestroys.end();) {
        if (now + GameClock::TimeEpsilon >= it->dueAt) {
            _destroyQueue.push_back(it->handle);
            it = _timedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy handlers may destroy more; those go in this frame too.
    while (!_destroyQueue.empty()) {
        std::vector<ObjectHandle> queue;
        queue.swap(_destroyQueue);
        for (ObjectHandle handle : queue) {
            Object* target = Object::Resolve(handle);
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyNow(*component);
            }
        }
    }
    if (_needsCollect) {
        Collect();
    }
}

void Scene::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (GameObject* child : root._children) {
        CollectSubtree(*child, out);
    }
}

void Scene::DestroyNow(GameObject& object) {
    if (object._destroyed) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Marked before any OnDestroy runs, so that no handler can move objects into or out of the subtree.
    for (GameObject* o : subtree) {
        o->_destroyRequested = true;
        o->_destroyed = true;
    }
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            o->_components[i]->EngineDestroy();
        }
    }
    object.DetachFromParent();
    std::erase(_roots, &object);
    _needsCollect = true;
}

void Scene::DestroyNow(Component& component) {
    component.EngineDestroy();
    GameObject* owner = component._gameObject;
    if (owner == nullptr || owner->_destroyed) {
        return;
    }
    auto& list = owner->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        _removedComponents.push_back(std::move(*it));
        list.erase(it);
    }
    _needsCollect = true;
}

// Frees what was destroyed: first drop the pass lists' pointers, then the objects themselves.
void Scene::Collect() {
    _needsCollect = false;
    auto destroyed = [](const Component* c) { return c->_destroyed; };
    for (std::vector<Component*>* list : {&_components, &_pendingStarts, &_updates, &_lateUpdates}) {
        std::erase_if(*list, destroyed);
    }
    _removedComponents.clear();
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_destroyed; });
}

void Destroy(GameObject* object, double delaySeconds) {
    if (object != nullptr && object->IsDestroyRequested() == false) {
        object->GetScene().Destroy(object, delaySeconds);
    }
}

void Destroy(Component* component, double delaySeconds) {
    if (component != nullptr && component->GetGameObjectOrNull() != nullptr) {
        component->GetGameObject().GetScene().Destroy(component, delaySeconds);
    }
}

} // namespace engine
