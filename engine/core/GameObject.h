#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A scene object: a name, tag and layer, an active flag, a transform, children and components. The scene
// owns it; it goes away at the end of the frame in which it is destroyed.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& GetScene() const { return *_scene; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyRequested() const { return _destroyRequested; }

    // Hierarchy. Re-parenting keeps the world pose unless asked not to; a null parent makes it a root.
    GameObject* Parent() const { return _parent; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    GameObject* GetChild(std::size_t index) const;
    const std::vector<GameObject*>& Children() const { return _children; }
    std::size_t SiblingIndex() const;
    // Direct child by name, and a descendant by a path of names such as "Panel/StartBtn".
    GameObject* FindChild(std::string_view name) const;
    GameObject* Find(std::string_view path) const;
    // Path from the root, names joined by "/".
    std::string Path() const;
    bool IsDescendantOf(const GameObject& ancestor) const;

    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <typename T> T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->_destroyed) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->_destroyed) {
                found.push_back(t);
            }
        }
        return found;
    }
    // Self first, then children depth first; inactive objects only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (GameObject* child : _children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // Self first, then each parent up to the root.
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o != nullptr; o = o->_parent) {
            if (!includeInactive && !o->_activeInHierarchy) {
                continue;
            }
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;

    template <typename T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        for (T* t : GetComponents<T>()) {
            found.push_back(t);
        }
        for (GameObject* child : _children) {
            child->CollectInChildren(found, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void DetachFromParent();

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    // Taken apart at the end of the frame; freed when the scene collects it.
    bool _destroyed = false;
    Transform _transform{*this};
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace engine
