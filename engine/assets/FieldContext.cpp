/*
 * Gives field codecs their way back to the template being compiled: it resolves node paths,
 * component kinds and sprite names through the TemplateCompiler, and turns each failed lookup into
 * an AssetError that says where the field is.
 */
#include "engine/assets/FieldContext.h"

#include <fmt/format.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/TemplateCompiler.h"

namespace engine {

FieldContext::FieldContext(const TemplateCompiler& compiler, const std::string& nodePath,
                           const std::string& component, std::string_view field)
    : _compiler(&compiler), _nodePath(&nodePath), _component(&component), _field(field) {}

void FieldContext::Fail(std::string_view reason) const {
    std::string items;
    // Indexes count from 0 and follow the nesting: item 0 of item 2 reads "field Points item 2
    // item 0: ...".
    for (std::size_t index : _items) {
        items += fmt::format(" item {}", index);
    }
    throw AssetError(fmt::format("template {}: node {}: component {}: field {}{}: {}",
                                 _compiler->TemplateName(), *_nodePath, *_component, _field, items, reason));
}

FieldContext FieldContext::Item(std::size_t index) const {
    // Works on a copy, so the list's own context and its other items keep their location.
    FieldContext item = *this;
    item._items.push_back(index);
    return item;
}

int FieldContext::NodeAt(const AssetJson& value) const {
    if (value.is_null()) {
        return -1;
    }
    if (!value.is_string()) {
        Fail("expected a node path");
    }
    const auto& path = value.get_ref<const std::string&>();
    int node = _compiler->NodeIndex(path);
    // This must fail here, because callers take a negative index to mean a null reference and
    // would skip the component check.
    if (node < 0) {
        Fail(fmt::format("no node at path \"{}\"", path));
    }
    return node;
}

void FieldContext::RequireComponent(int node, const std::type_info& kind) const {
    if (!_compiler->NodeHasKind(node, kind)) {
        Fail(fmt::format("node \"{}\" has no {} component", _compiler->NodePath(node),
                         _compiler->KindName(kind)));
    }
}

std::shared_ptr<SpriteSlot> FieldContext::Sprite(std::string_view name) const {
    std::shared_ptr<SpriteSlot> slot = _compiler->SpriteFor(name);
    if (!slot) {
        Fail(fmt::format("no sprite named {}", name));
    }
    return slot;
}

} // namespace engine
