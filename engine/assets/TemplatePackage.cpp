/*
 * Reads a template package from JSON text and holds its compiled templates by name. Parse checks
 * the outer document, runs each entry through one shared TemplateCompiler and adds the result,
 * while the sprite names met on the way collect in the package's own links. LinkSprites is a
 * separate, later step that matches those names against a sprite package. ReadCatalogue shares the
 * document and entry checks but stops before the node trees.
 */
#include "engine/assets/TemplatePackage.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/TemplateCompiler.h"

namespace engine {

namespace {

// Reading the text is the first quarter of the work; compiling the templates the rest.
constexpr float ReadShare = 0.25f;

[[noreturn]] void FailTemplate(const std::string& name, std::string_view what) {
    throw AssetError(fmt::format("template {}: {}", name, what));
}

// The member, which must hold the given kind of value when present; null when absent.
const AssetJson* Member(const std::string& name, const AssetJson& entry, const char* key,
                        AssetJson::value_t kind, std::string_view expected) {
    // Only an absent key counts as missing. A key written with a JSON null is present with the
    // wrong kind, so it fails.
    const auto found = entry.find(key);
    if (found == entry.end()) {
        return nullptr;
    }
    if (found->type() != kind) {
        FailTemplate(name, fmt::format("\"{}\" must be {}, found {}", key, expected, found->type_name()));
    }
    return &*found;
}

TemplatePackage::Entry ReadEntry(const std::string& name, const AssetJson& entry) {
    if (!entry.is_object()) {
        FailTemplate(name, fmt::format("the entry must be an object, found {}", entry.type_name()));
    }
    const AssetJson* path = Member(name, entry, "path", AssetJson::value_t::string, "a text");
    const AssetJson* placeholder =
        Member(name, entry, "placeholder", AssetJson::value_t::boolean, "true or false");
    // An absent path becomes an empty string and an absent placeholder false; the pointers are
    // tested before they are read.
    return {name, path ? path->get<std::string>() : std::string(), placeholder && placeholder->get<bool>()};
}

// A value of an unexpected kind deep in a tree still names its template rather than surfacing as a bare
// JSON error.
Template Compile(TemplateCompiler& compiler, const std::string& name, const AssetJson& entry) {
    const TemplatePackage::Entry read = ReadEntry(name, entry);
    const auto root = entry.find("root");
    try {
        // An entry without a root compiles as an empty node, which takes the template's name. The
        // conditional makes a temporary that lives until Compile returns, which matters because
        // the compiler keeps pointers into the tree while it works.
        return compiler.Compile(name, read.path, read.placeholder,
                                root != entry.end() ? *root : AssetJson::object());
    } catch (const AssetJson::exception& error) {
        FailTemplate(name, fmt::format("a value of the wrong kind ({})", error.what()));
    }
}

} // namespace

AssetJson TemplatePackage::ParseDocument(std::string_view text) {
    // The last argument turns exceptions off: a syntax error yields a discarded value, which the
    // next test catches along with valid JSON that is not an object.
    AssetJson document = AssetJson::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        throw AssetError("the template package is not valid JSON");
    }
    // Compared as JSON: reading a number of any size as an int first would be undefined beyond its range.
    const auto format = document.find("format");
    // The format must be written as an integer, so 1.0 is refused although it equals 1. The
    // presence tests come before the reads that depend on them.
    if (format == document.end() || !format->is_number_integer() || *format != Format ||
        !document.contains("templates") || !document["templates"].is_object()) {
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
    // The compiler gets no list of known sprites, so a missing one is not an error here but in
    // LinkSprites.
    TemplateCompiler compiler(registry, package._sprites);
    const AssetJson& templates = document["templates"];
    std::size_t done = 0;
    for (const auto& [name, entry] : templates.items()) {
        package.Add(Compile(compiler, name, entry));
        if (progress) {
            // With four templates, the second one done reports 0.25 + 0.75 * 2 / 4 = 0.625 and the
            // fourth reports 1. An empty package never reaches this division.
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
        entries.push_back(ReadEntry(name, entry));
    }
    return entries;
}

void TemplatePackage::Add(Template compiled) {
    // Copied out first, because the template is moved into the map in the same call that needs the
    // key, and the error message needs it afterwards.
    std::string name = compiled.Name();
    if (!_templates.emplace(name, std::move(compiled)).second) {
        throw AssetError("template " + name + ": defined twice");
    }
}

// The map's nodes do not move, so a returned pointer stays valid when further templates are added.
const Template* TemplatePackage::Find(std::string_view name) const {
    auto found = _templates.find(name);
    return found == _templates.end() ? nullptr : &found->second;
}

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> TemplatePackage::Names() const {
    std::vector<std::string> names;
    names.reserve(_templates.size());
    for (const auto& [name, compiled] : _templates) {
        names.push_back(name);
    }
    return names;
}

void TemplatePackage::LinkSprites(const SpritePackage& sprites) {
    // Link returns the missing names together, so one error can list them all instead of stopping
    // at the first.
    std::vector<std::string> missing = _sprites.Link(sprites);
    if (!missing.empty()) {
        throw AssetError(fmt::format("{}", fmt::join(missing, "; ")));
    }
}

} // namespace engine
