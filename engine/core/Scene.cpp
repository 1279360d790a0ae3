#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/ErrorReporter.h"
#include "engine/time/GameClock.h"

namespace engine {

namespace {
constexpr double TimeEpsilon = 1e-6;
}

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

void Scene::RunStart() {
    // Components created by a Start also start this frame.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        if (!c->_started && c->IsActiveAndEnabled()) {
            c->EngineStart();
        }
    }
}

void Scene::RunUpdate() {
    std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->_started && c->IsActiveAndEnabled()) {
            ErrorReporter::GuardCall(c, "Update", [c] { c->Update(); });
        }
    }
}

void Scene::RunLateUpdate() {
    std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->_started && c->IsActiveAndEnabled()) {
            ErrorReporter::GuardCall(c, "LateUpdate", [c] { c->LateUpdate(); });
        }
    }
}

void Scene::EndOfFrame() {
    double now = _clock.Time();
    for (auto it = _timedDestroys.begin(); it != _timedDestroys.end();) {
        if (now + TimeEpsilon >= it->dueAt) {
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

// Frees what was destroyed: first drop the update list's pointers, then the objects themselves.
void Scene::Collect() {
    _needsCollect = false;
    std::erase_if(_components, [](Component* c) { return c->_destroyed; });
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
