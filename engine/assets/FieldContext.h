#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/AssetJson.h"
#include "engine/assets/SpriteSlot.h"

namespace engine {

class TemplateCompiler;

// What a field reader sees while it reads one field of one component: where the field is (for error
// messages) and the template it belongs to (for node paths and sprite names).
class FieldContext {
public:
    // The strings must outlive the context; the location is only put together for an error.
    FieldContext(const TemplateCompiler& compiler, const std::string& nodePath, const std::string& component,
                 std::string_view field);

    // Throws an AssetError naming the template, node, component and field.
    [[noreturn]] void Fail(std::string_view reason) const;
    // The same context for one item of a list field.
    FieldContext Item(std::size_t index) const;

    // The node index of a path from the template's root ("." is the root); null gives -1. Anything else
    // fails.
    int NodeAt(const AssetJson& value) const;
    // Fails unless the node carries a component registered as (or with the base) kind.
    void RequireComponent(int node, const std::type_info& kind) const;
    // The slot of a sprite name; fails for a name that is known not to exist.
    std::shared_ptr<SpriteSlot> Sprite(std::string_view name) const;

private:
    const TemplateCompiler* _compiler;
    const std::string* _nodePath;
    const std::string* _component;
    std::string_view _field;
    // Item indexes, outermost list first.
    std::vector<std::size_t> _items;
};

} // namespace engine
