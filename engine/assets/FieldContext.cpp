#include "engine/assets/FieldContext.h"

#include <fmt/format.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/TemplateCompiler.h"

namespace engine {

FieldContext::FieldContext(const TemplateCompiler& compiler, std::string location)
    : _compiler(&compiler), _location(std::move(location)) {}

void FieldContext::Fail(std::string_view reason) const {
    throw AssetError(fmt::format("template {}: {}: {}", _compiler->TemplateName(), _location, reason));
}

FieldContext FieldContext::Item(std::size_t index) const {
    return FieldContext(*_compiler, fmt::format("{} item {}", _location, index));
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
