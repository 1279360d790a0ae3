#pragma once

#include <cstdint>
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
    // The tag of an object nobody tagged.
    static constexpr const char* DefaultTag = "Untagged";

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

    // GetComponent for code that asks the same object for the same type every frame (the interface's
    // layout): the search runs once per type and its answer is kept until a component is added or removed,
    // so a repeated call costs no type test. `index` picks among several of the type, in component order;
    // the answer always equals GetComponents<T>()[index], or null past the end.
    template <typename T> T* GetCachedComponent(std::size_t index = 0) const {
        for (ObjectHandle handle : CachedSearch<T>()) {
            auto* component = static_cast<Component*>(Object::Resolve(handle));
            if (component != nullptr && !component->_destroyed && index-- == 0) {
                return static_cast<T*>(component);
            }
        }
        return nullptr;
    }

private:
    friend class Scene;

    // One type's components, by handle (so that nothing kept can dangle), in component order. A destroyed
    // component stays in the list for a while (until the scene takes it out, or its object goes), so the
    // destroyed ones are skipped when read, as GetComponent skips them.
    struct TypeSearch {
        const void* type;
        std::vector<ObjectHandle> found;
    };

    // A distinct address per type, to tell the kept searches apart without RTTI.
    template <typename T> static const void* TypeKey() {
        static char key;
        return &key;
    }
    // Whether the components are those the kept searches ran on. Every addition is counted, and a removal
    // (the scene erases from the list itself) lowers the number of components while that count stays put,
    // so no sequence of changes looks like none.
    bool CachedSearchesCurrent() const {
        return _cachedAdded == _componentsAdded && _cachedCount == _components.size();
    }
    template <typename T> const std::vector<ObjectHandle>& CachedSearch() const {
        if (!CachedSearchesCurrent()) {
            _cachedSearches.clear();
            _cachedAdded = _componentsAdded;
            _cachedCount = _components.size();
        }
        const void* type = TypeKey<T>();
        for (const TypeSearch& search : _cachedSearches) {
            if (search.type == type) {
                return search.found;
            }
        }
        TypeSearch& search = _cachedSearches.emplace_back(TypeSearch{type, {}});
        for (const auto& c : _components) {
            if (dynamic_cast<T*>(c.get()) != nullptr) {
                search.found.push_back(c->Handle());
            }
        }
        return search.found;
    }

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
    std::string _tag = DefaultTag;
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
    std::uint64_t _componentsAdded = 0;
    mutable std::vector<TypeSearch> _cachedSearches;
    mutable std::uint64_t _cachedAdded = 0;
    mutable std::size_t _cachedCount = 0;
};

} // namespace engine
