/*
 * Compiles one template's JSON tree into a flat list of node definitions in two passes. The first
 * pass walks the tree depth first, checks each node's own keys, records its path and index, and
 * queues its components. The second reads the fields of the queued components, by which time every
 * node of the tree can be looked up by path. Field readers call back into the compiler through
 * FieldContext, so the node list, path index and queue are shared state between the passes.
 * Compile resets that state on entry, which lets one compiler handle many templates in turn.
 */
#include "engine/assets/TemplateCompiler.h"

#include <fmt/format.h>
#include <set>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetValues.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldContext.h"
#include "engine/assets/SpriteLinks.h"
#include "engine/assets/SpritePackage.h"
#include "engine/physics/Layers.h"

namespace engine {

namespace {

const std::set<std::string, std::less<>> NodeKeys = {
    "name", "active", "tag", "layer", "position", "rotation", "scale", "components", "children"};

// The root's path "." is left out of its descendants' paths: "." and "Body" give "Body", then
// "Body" and "Arm" give "Body/Arm".
std::string ChildPath(const std::string& parentPath, const std::string& name) {
    return parentPath == "." ? name : parentPath + "/" + name;
}

// "." is reserved for the root and "/" separates path parts, so a child with either in this form
// would make paths ambiguous.
bool IsValidNodeName(std::string_view name) {
    return !name.empty() && name != "." && name.find('/') == std::string_view::npos;
}

} // namespace

TemplateCompiler::TemplateCompiler(const ComponentRegistry& registry, SpriteLinks& links,
                                   const SpritePackage* knownSprites)
    : _registry(registry), _links(links), _knownSprites(knownSprites) {}

Template TemplateCompiler::Compile(const std::string& name, const std::string& path, bool placeholder,
                                   const AssetJson& root) {
    // Set before anything can fail, since Fail puts it in each message and ReadNode uses it as the
    // root's default name.
    _name = name;
    _nodes.clear();
    _nodeByPath.clear();
    _pending.clear();
    if (!root.is_object()) {
        Fail(".", "expected a node object");
    }
    Flatten(root, -1, ".");
    // Fields read last: a reference may point at any node of the tree, before or after its own.
    for (const PendingComponent& pending : _pending) {
        // The queue follows the walk, so each node gets its components in the order the JSON lists
        // them.
        _nodes[static_cast<std::size_t>(pending.node)].components.push_back(CompileComponent(pending));
    }
    // The node list is moved into the result, so indices and paths handed to field readers are
    // only meaningful while Compile runs.
    return Template(name, path, placeholder, std::move(_nodes));
}

// The map hashes std::string keys and has no lookup by string_view, hence the temporary string.
int TemplateCompiler::NodeIndex(std::string_view path) const {
    auto found = _nodeByPath.find(std::string(path));
    return found == _nodeByPath.end() ? -1 : found->second;
}

// The index is not checked: a caller holding a result of NodeIndex has to rule out -1 first.
const std::string& TemplateCompiler::NodePath(int node) const {
    return _nodes[static_cast<std::size_t>(node)].path;
}

// Searches the queue rather than the nodes' component lists, because those are still being filled
// during the second pass. A reference to a component of a later node is therefore answered
// correctly.
bool TemplateCompiler::NodeHasKind(int node, const std::type_info& kind) const {
    for (const PendingComponent& pending : _pending) {
        if (pending.node == node && pending.type->IsKind(kind)) {
            return true;
        }
    }
    return false;
}

std::string TemplateCompiler::KindName(const std::type_info& kind) const {
    return _registry.NameOf(kind);
}

// Without a list of known sprites each name gets a slot, and a missing sprite only shows when the
// links are resolved.
std::shared_ptr<SpriteSlot> TemplateCompiler::SpriteFor(std::string_view name) const {
    if (_knownSprites != nullptr && !_knownSprites->Find(name)) {
        return nullptr;
    }
    return _links.SlotFor(name, _name);
}

void TemplateCompiler::Flatten(const AssetJson& node, int parent, const std::string& path) {
    if (!node.is_object()) {
        Fail(path, "expected a node object");
    }
    // The index is taken before the node is appended and before its children are visited, so a
    // parent's index is lower than those of its descendants.
    int index = static_cast<int>(_nodes.size());
    _nodes.push_back(ReadNode(node, parent, path));
    _nodeByPath.emplace(path, index);
    CollectComponents(node, index);
    auto children = node.find("children");
    if (children == node.end()) {
        return;
    }
    if (!children->is_array()) {
        Fail(path, "children: expected a list of nodes");
    }
    // Must come before the loop: it guarantees that child["name"] exists and is a string, and that
    // sibling paths are unique, so no node is lost from the path index.
    CheckChildNames(*children, path);
    for (const AssetJson& child : *children) {
        Flatten(child, index, ChildPath(path, child["name"].get<std::string>()));
    }
}

Template::NodeDef TemplateCompiler::ReadNode(const AssetJson& node, int parent,
                                             const std::string& path) const {
    for (const auto& [key, value] : node.items()) {
        if (!NodeKeys.contains(key)) {
            Fail(path, fmt::format("unknown key \"{}\"", key));
        }
    }
    Template::NodeDef def;
    def.path = path;
    def.parent = parent;
    // Checked first because value() below would throw the JSON library's own error, without a node
    // path, for a name that is not a string.
    if (auto name = node.find("name"); name != node.end() && !name->is_string()) {
        Fail(path, "name: expected a text");
    }
    def.name = parent < 0 ? node.value("name", _name) : node.value("name", "");
    if (auto active = node.find("active"); active != node.end()) {
        if (!active->is_boolean()) {
            Fail(path, "active: expected true or false");
        }
        def.active = active->get<bool>();
    }
    if (auto tag = node.find("tag"); tag != node.end()) {
        if (!tag->is_string()) {
            Fail(path, "tag: expected a text");
        }
        def.tag = tag->get<std::string>();
        if (!_registry.HasTag(def.tag)) {
            Fail(path, fmt::format("tag: no tag named {}", tag->dump()));
        }
    }
    if (auto layer = node.find("layer"); layer != node.end()) {
        // A layer that is not a string becomes -1, so it ends in the same error as an unknown
        // name.
        def.layer = layer->is_string() ? Layers::NameToLayer(layer->get_ref<const std::string&>()) : -1;
        if (def.layer < 0) {
            Fail(path, fmt::format("layer: no layer named {}", layer->dump()));
        }
    }
    if (auto position = node.find("position"); position != node.end()) {
        std::optional<Vec3> vector = AssetValues::ParseVector(*position, true);
        if (!vector) {
            Fail(path, "position: expected [x, y] or [x, y, z]");
        }
        def.position = *vector;
    }
    if (auto rotation = node.find("rotation"); rotation != node.end()) {
        std::optional<float> degrees = AssetValues::FiniteNumber(*rotation);
        if (!degrees) {
            Fail(path, "rotation: expected a number of degrees");
        }
        def.rotation = *degrees;
    }
    if (auto scale = node.find("scale"); scale != node.end()) {
        std::optional<Vec3> vector = AssetValues::ParseVector(*scale, true);
        if (!vector) {
            Fail(path, "scale: expected [x, y] or [x, y, z]");
        }
        // The length of the list decides, not the parsed z: [2, 3] gives a scale of {2, 3, 1},
        // while [2, 3, 0] keeps its written 0.
        def.scale = {vector->x, vector->y, scale->size() == 2 ? 1.0f : vector->z};
    }
    return def;
}

void TemplateCompiler::CheckChildNames(const AssetJson& children, const std::string& path) const {
    std::set<std::string, std::less<>> names;
    for (const AssetJson& child : children) {
        auto name = child.is_object() ? child.find("name") : child.end();
        // The order of these tests matters: the name is only dereferenced once it is known to
        // exist and to be a string.
        if (!child.is_object() || name == child.end() || !name->is_string() ||
            !IsValidNodeName(name->get_ref<const std::string&>())) {
            Fail(path, "children: every child needs a name (text without \"/\")");
        }
        if (!names.insert(name->get<std::string>()).second) {
            Fail(path, fmt::format("children: two children named {}", name->get<std::string>()));
        }
    }
}

void TemplateCompiler::CollectComponents(const AssetJson& node, int index) {
    auto components = node.find("components");
    if (components == node.end()) {
        return;
    }
    // This reference into the node list holds because nothing is appended to the list until the
    // loop below is done.
    const std::string& path = _nodes[static_cast<std::size_t>(index)].path;
    if (!components->is_array()) {
        Fail(path, "components: expected a list of components");
    }
    for (const AssetJson& component : *components) {
        auto type = component.is_object() ? component.find("type") : component.end();
        if (!component.is_object() || type == component.end() || !type->is_string()) {
            Fail(path, "components: every component needs a \"type\"");
        }
        const ComponentType* registered = _registry.Find(type->get_ref<const std::string&>());
        if (registered == nullptr) {
            Fail(path, fmt::format("unknown component type {}", type->dump()));
        }
        // Queues a pointer into the caller's JSON, not a copy, so the tree has to stay alive and
        // unchanged until the second pass has read it.
        _pending.push_back({index, registered, &component});
    }
}

Template::ComponentDef TemplateCompiler::CompileComponent(const PendingComponent& pending) const {
    const std::string& path = _nodes[static_cast<std::size_t>(pending.node)].path;
    const std::string& typeName = pending.type->Name();
    Template::ComponentDef def{pending.type, {}};
    for (const auto& [key, value] : pending.json->items()) {
        if (key == "type") {
            continue;
        }
        // Ids serve to match components when overrides are merged. Here only their kind is
        // checked, and nothing of them reaches the compiled component.
        if (key == "id") {
            if (!value.is_string()) {
                Fail(path, fmt::format("component {}: id: expected a text", typeName));
            }
            continue;
        }
        const ComponentType::FieldReader* reader = pending.type->FindField(key);
        if (reader == nullptr) {
            Fail(path, fmt::format("component {}: unknown field {}", typeName, key));
        }
        // Carries the node path, component type and key along with the compiler, so a reader can
        // resolve references and report errors at the exact field.
        FieldContext context(*this, path, typeName, key);
        def.fields.push_back((*reader)(value, context));
    }
    return def;
}

void TemplateCompiler::Fail(const std::string& path, std::string_view reason) const {
    throw AssetError(fmt::format("template {}: node {}: {}", _name, path, reason));
}

} // namespace engine
