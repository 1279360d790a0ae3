#include "engine/assets/TemplatePackage.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/TemplateCompiler.h"

namespace engine {

namespace {

// Reading the text is the first quarter of the work; compiling the templates the rest.
constexpr float ReadShare = 0.25f;

} // namespace

AssetJson TemplatePackage::ParseDocument(std::string_view text) {
    AssetJson document = AssetJson::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        throw AssetError("the template package is not valid JSON");
    }
    if (document.value("format", 0) != Format || !document.contains("templates") ||
        !document["templates"].is_object()) {
        throw AssetError("the template package has another format than " + std::to_string(Format));
    }
    return document;
}

TemplatePackage TemplatePackage::Parse(std::string_view text, const ComponentRegistry& registry,
                                       const std::function<void(float)>& progress) {
    AssetJson document = ParseDocument(text);
    if (progress) {
        progress(ReadShare);
    }
    TemplatePackage package;
    TemplateCompiler compiler(registry, package._sprites);
    const AssetJson& templates = document["templates"];
    std::size_t done = 0;
    for (const auto& [name, entry] : templates.items()) {
        package.Add(compiler.Compile(name, entry.value("path", ""), entry.value("placeholder", false),
                                     entry.value("root", AssetJson::object())));
        if (progress) {
            progress(ReadShare +
                     (1 - ReadShare) * static_cast<float>(++done) / static_cast<float>(templates.size()));
        }
    }
    return package;
}

std::vector<TemplatePackage::Entry> TemplatePackage::ReadCatalogue(std::string_view text) {
    AssetJson document = ParseDocument(text);
    std::vector<Entry> entries;
    for (const auto& [name, entry] : document["templates"].items()) {
        entries.push_back({name, entry.value("path", ""), entry.value("placeholder", false)});
    }
    return entries;
}

void TemplatePackage::Add(Template compiled) {
    std::string name = compiled.Name();
    if (!_templates.emplace(name, std::move(compiled)).second) {
        throw AssetError("template " + name + ": defined twice");
    }
}

const Template* TemplatePackage::Find(std::string_view name) const {
    auto found = _templates.find(name);
    return found == _templates.end() ? nullptr : &found->second;
}

std::vector<std::string> TemplatePackage::Names() const {
    std::vector<std::string> names;
    names.reserve(_templates.size());
    for (const auto& [name, compiled] : _templates) {
        names.push_back(name);
    }
    return names;
}

void TemplatePackage::LinkSprites(const SpritePackage& sprites) {
    std::vector<std::string> missing = _sprites.Link(sprites);
    if (!missing.empty()) {
        throw AssetError(fmt::format("{}", fmt::join(missing, "; ")));
    }
}

} // namespace engine
