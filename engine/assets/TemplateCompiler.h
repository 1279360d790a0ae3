#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetJson.h"
#include "engine/assets/SpriteSlot.h"
#include "engine/assets/Template.h"

namespace engine {

class ComponentRegistry;
class SpriteLinks;
class SpritePackage;

// Turns the resolved tree of one template (bases already applied) into a Template, checking every key,
// component type, field and reference on the way. Errors are AssetErrors that name the template and,
// below it, the node, component and field.
class TemplateCompiler {
public:
    // Sprite names go to links; when knownSprites is given, a name it lacks is an error at once.
    TemplateCompiler(const ComponentRegistry& registry, SpriteLinks& links,
                     const SpritePackage* knownSprites = nullptr);

    Template Compile(const std::string& name, const std::string& path, bool placeholder,
                     const AssetJson& root);

    // What field readers ask while a template compiles (through FieldContext).
    const std::string& TemplateName() const { return _name; }
    // -1 for a path that names no node.
    int NodeIndex(std::string_view path) const;
    const std::string& NodePath(int node) const;
    bool NodeHasKind(int node, const std::type_info& kind) const;
    std::string KindName(const std::type_info& kind) const;
    // Null when the name is known not to exist.
    std::shared_ptr<SpriteSlot> SpriteFor(std::string_view name) const;

private:
    struct PendingComponent {
        int node;
        const ComponentType* type;
        const AssetJson* json;
    };

    void Flatten(const AssetJson& node, int parent, const std::string& path);
    Template::NodeDef ReadNode(const AssetJson& node, int parent, const std::string& path) const;
    void CollectComponents(const AssetJson& node, int index);
    void CheckChildNames(const AssetJson& children, const std::string& path) const;
    Template::ComponentDef CompileComponent(const PendingComponent& pending) const;
    [[noreturn]] void Fail(const std::string& path, std::string_view reason) const;

    const ComponentRegistry& _registry;
    SpriteLinks& _links;
    const SpritePackage* _knownSprites;

    // State of the template being compiled.
    std::string _name;
    std::vector<Template::NodeDef> _nodes;
    std::unordered_map<std::string, int> _nodeByPath;
    std::vector<PendingComponent> _pending;
};

} // namespace engine
