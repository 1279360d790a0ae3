#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    ++_componentsAdded;
    if (_destroyed) {
        // Too late to take part: the object goes with this frame, and the component with it.
        Log::Error("component not added: '{}' is being destroyed", _name);
        raw->_destroyed = true;
        return;
    }
    _scene->Register(*raw);
    if (_activeInHierarchy) {
        raw->EngineAwake();
        if (raw->_enabled && _activeInHierarchy && !raw->_destroyed) {
            raw->EngineEnable();
        }
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActive(_parent == nullptr || _parent->_activeInHierarchy);
}

// Recomputes the active state of this subtree after a change above it, calling the component transitions
// on the objects whose state changes.
void GameObject::RefreshActive(bool parentActive) {
    bool now = _activeSelf && parentActive;
    if (now == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = now;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroyed) {
            continue;
        }
        if (now) {
            c->EngineAwake();
            if (c->_enabled && _activeInHierarchy) {
                c->EngineEnable();
            }
        } else {
            c->EngineDisable();
            c->StopTimedWork();
        }
    }
    // A callback above may have re-parented or toggled children; walk a copy.
    std::vector<GameObject*> children = _children;
    for (GameObject* child : children) {
        if (child->_parent == this) {
            child->RefreshActive(_activeInHierarchy);
        }
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    if (parent == this || (parent != nullptr && parent->IsDescendantOf(*this))) {
        Log::Error("cannot parent '{}' under its own descendant '{}'", _name, parent->_name);
        return;
    }
    if (_destroyed || (parent != nullptr && parent->_destroyed)) {
        Log::Error("cannot re-parent '{}' while it or its new parent is being destroyed", _name);
        return;
    }
    Vec3 position = _transform.Position();
    float rotation = _transform.EulerZ();
    Vec3 scale = _transform.LossyScale();

    DetachFromParent();
    _parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(this);
    }
    _transform.ParentChanged();
    _scene->OnParentChanged(*this);

    if (worldPositionStays) {
        _transform.SetEulerZ(rotation);
        // The world scale is linear in the local one: measure what the new parent makes of a unit scale
        // along this object's own axes, then divide.
        _transform.SetLocalScale({1, 1, 1});
        Vec3 unit = _transform.LossyScale();
        auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        _transform.SetLocalScale({divide(scale.x, unit.x), divide(scale.y, unit.y), divide(scale.z, unit.z)});
        _transform.SetPosition(position);
    }
    RefreshActive(_parent == nullptr || _parent->_activeInHierarchy);
}

void GameObject::DetachFromParent() {
    if (_parent != nullptr) {
        std::erase(_parent->_children, this);
        _parent = nullptr;
        _transform.ParentChanged();
    }
}

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index] : nullptr;
}

std::size_t GameObject::SiblingIndex() const {
    const std::vector<GameObject*>& siblings = _parent != nullptr ? _parent->_children : _scene->Roots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<std::size_t>(it - siblings.begin());
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (GameObject* child : _children) {
        if (child->_name == name && !child->_destroyRequested) {
            return child;
        }
    }
    return nullptr;
}

// Siblings may share a name: each one of that name is tried in turn until the rest of the path matches.
GameObject* GameObject::Find(std::string_view path) const {
    if (path.empty()) {
        return const_cast<GameObject*>(this);
    }
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* child : _children) {
        if (child->_name == head && !child->_destroyRequested) {
            if (GameObject* found = child->Find(rest)) {
                return found;
            }
        }
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return _parent != nullptr ? _parent->Path() + "/" + _name : _name;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* o = _parent; o != nullptr; o = o->_parent) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace engine
