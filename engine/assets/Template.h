#pragma once

#include <string>
#include <vector>

#include "engine/assets/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"

namespace engine {

class Scene;

// A template read and checked once, ready to instantiate any number of times: its nodes in depth-first
// order (each parent before its children), each with its pose, flags and components with their fields.
class Template {
public:
    struct ComponentDef {
        const ComponentType* type = nullptr;
        std::vector<ComponentType::FieldSetter> fields;
    };
    struct NodeDef {
        std::string name;
        // From the root: "." for the root itself, "Body/Head" below it.
        std::string path;
        int parent = -1;
        bool active = true;
        std::string tag = GameObject::DefaultTag;
        int layer = 0;
        Vec3 position;
        float rotation = 0;
        Vec3 scale{1, 1, 1};
        std::vector<ComponentDef> components;
    };

    Template(std::string name, std::string path, bool placeholder, std::vector<NodeDef> nodes);

    const std::string& Name() const { return _name; }
    // The template's file below the template folder, e.g. "Bg/Bg1.json".
    const std::string& Path() const { return _path; }
    bool IsPlaceholder() const { return _placeholder; }
    const std::vector<NodeDef>& Nodes() const { return _nodes; }

    // Builds the objects under parent (a root when null), all inactive, adds the components, sets their
    // fields and references, then activates the root if the template says so: Awake and OnEnable see
    // every field set. Returns the root.
    GameObject* Instantiate(Scene& scene, GameObject* parent = nullptr) const;

private:
    void CreateObjects(Scene& scene, GameObject* parent, std::vector<GameObject*>& objects) const;
    void AddComponents(const std::vector<GameObject*>& objects) const;

    std::string _name;
    std::string _path;
    bool _placeholder;
    std::vector<NodeDef> _nodes;
};

} // namespace engine
