/*
 * Builds a live instance from the stored nodes in three steps: objects with their poses, then
 * components, then fields. The root stays inactive throughout and gets its own flag last. The
 * objects vector, indexed like _nodes, ties the steps together.
 */
#include "engine/assets/Template.h"

#include "engine/core/Scene.h"

namespace engine {

Template::Template(std::string name, std::string path, bool placeholder, std::vector<NodeDef> nodes)
    : _name(std::move(name)), _path(std::move(path)), _placeholder(placeholder), _nodes(std::move(nodes)) {}

GameObject* Template::Instantiate(Scene& scene, GameObject* parent) const {
    // The template needs at least one node, as front() is used below.
    std::vector<GameObject*> objects(_nodes.size());
    CreateObjects(scene, parent, objects);
    try {
        AddComponents(objects);
    } catch (...) {
        // A component or field setter that throws gives up the instance, and the caller gets the
        // original error.
        scene.Destroy(objects.front());
        throw;
    }
    objects.front()->SetActive(_nodes.front().active);
    return objects.front();
}

void Template::CreateObjects(Scene& scene, GameObject* parent, std::vector<GameObject*>& objects) const {
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        const NodeDef& node = _nodes[i];
        // A parent's index must be lower than its child's, or its entry here would still be null.
        // An index of -1 puts the node under the caller's parent.
        GameObject* object = scene.CreateObject(
            node.name, node.parent < 0 ? parent : objects[static_cast<std::size_t>(node.parent)]);
        // The root waits inactive until every component has its fields; below it, each node's own flag.
        object->SetActive(i == 0 ? false : node.active);
        object->SetTag(node.tag);
        object->SetLayer(node.layer);
        Transform& transform = object->GetTransform();
        transform.SetLocalPosition(node.position);
        transform.SetLocalEulerZ(node.rotation);
        transform.SetLocalScale(node.scale);
        objects[i] = object;
    }
}

// Every component exists before any field is set, so references to components of other nodes resolve.
void Template::AddComponents(const std::vector<GameObject*>& objects) const {
    std::vector<Component*> created;
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        for (const ComponentDef& def : _nodes[i].components) {
            created.push_back(def.type->Create(*objects[i]));
        }
    }
    // Only a view of objects, so a setter must not keep it beyond this call.
    InstanceWiring wiring{objects};
    // Both loops walk nodes and components in the same order, so a running index finds the match:
    // with 2 components on node 0, node 1 starts at created[2].
    std::size_t next = 0;
    for (const NodeDef& node : _nodes) {
        for (const ComponentDef& def : node.components) {
            Component& component = *created[next++];
            for (const ComponentType::FieldSetter& setField : def.fields) {
                setField(component, wiring);
            }
        }
    }
}

} // namespace engine
