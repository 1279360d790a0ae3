/*
 * Turns template source files into complete node trees by applying overrides to a copy of the base
 * template's tree. Resolve is the entry point: it returns a cached tree or builds one, and
 * building a derived template calls Resolve again for its base, so chains of bases unwind
 * recursively. Each override finds its node by path and is then either a removal or a merge, with
 * MergeNode and MergeChildren calling each other down the tree. Trees are otherwise passed on as
 * written, with only the structure needed for merging checked here.
 */
#include "engine/assets/TemplateResolver.h"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <set>

#include "engine/assets/AssetError.h"

namespace engine {

namespace {

const std::set<std::string, std::less<>> TopLevelKeys = {"placeholder", "root", "base", "overrides"};
// Values under these keys are replaced whole, so an override of position has to give the full
// vector. Components and children are merged entry by entry instead.
const std::set<std::string, std::less<>> ReplacedNodeKeys = {"name",     "active",   "tag",  "layer",
                                                             "position", "rotation", "scale"};

[[noreturn]] void Fail(const std::string& where, std::string_view reason) {
    throw AssetError(fmt::format("{}: {}", where, reason));
}

bool WantsRemoval(const SourceJson& entry) {
    auto remove = entry.find("remove");
    // Only a literal true removes; false or a value of another kind leaves the entry an ordinary
    // merge.
    return remove != entry.end() && *remove == true;
}

// The marker belongs to the override language and is not a node key the compiler accepts, so an
// entry that gets added, say with "remove": false, must lose it.
SourceJson WithoutRemove(const SourceJson& entry) {
    SourceJson copy = entry;
    copy.erase("remove");
    return copy;
}

// The child of node called name, or null.
SourceJson* FindChild(SourceJson& node, std::string_view name) {
    // The result points into the children array, so it is only good until that array grows or
    // shrinks.
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) {
        return nullptr;
    }
    for (SourceJson& child : *children) {
        if (child.is_object() && child.value("name", "") == name) {
            return &child;
        }
    }
    return nullptr;
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Using <= keeps an empty last part: "A/B" gives "A" and "B", while "A/" gives "A" and "".
    // When no slash is left, min turns npos into the end of the text, and the next start lies past
    // it, which ends the loop.
    while (start <= path.size()) {
        std::size_t slash = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// The components of node that an override entry means: by id when it has one, otherwise by type.
std::vector<std::size_t> MatchingComponents(const SourceJson& components, const SourceJson& entry) {
    std::vector<std::size_t> found;
    // An id takes precedence, and a type given beside it is not compared here. The caller must
    // make sure the entry has at least one of the two, because a missing key must not be read from
    // a const object.
    bool byId = entry.contains("id");
    for (std::size_t i = 0; i < components.size(); ++i) {
        const SourceJson& component = components[i];
        bool matches = byId ? component.contains("id") && component["id"] == entry["id"]
                            : component.contains("type") && component["type"] == entry["type"];
        if (matches) {
            found.push_back(i);
        }
    }
    return found;
}

} // namespace

TemplateResolver::TemplateResolver(const std::vector<TemplateSource>& sources) {
    for (const TemplateSource& source : sources) {
        // Stores the address of the caller's element, so the vector must not be resized or
        // destroyed while the resolver is in use.
        auto [it, added] = _sources.emplace(source.name, &source);
        if (!added) {
            throw AssetError(
                fmt::format("template {}: two files, {} and {}", source.name, it->second->path, source.path));
        }
    }
}

// Reads the template's own file only: the flag is not inherited from a base. An unknown name
// throws.
bool TemplateResolver::IsPlaceholder(const std::string& name) const {
    return SourceOf(name).document.value("placeholder", false);
}

const TemplateSource& TemplateResolver::SourceOf(const std::string& name) const {
    auto found = _sources.find(name);
    if (found == _sources.end()) {
        throw AssetError(fmt::format("template {}: no such template", name));
    }
    return *found->second;
}

// The returned reference stays valid while other templates are resolved, since map nodes do not
// move.
const SourceJson& TemplateResolver::Resolve(const std::string& name) {
    if (auto done = _resolved.find(name); done != _resolved.end()) {
        return done->second;
    }
    if (std::find(_resolving.begin(), _resolving.end(), name) != _resolving.end()) {
        // Cuts the chain down to the loop itself. If A is based on B, B on C and C on B, the chain
        // is A, B, C when B comes up again, and the message shows "B -> C -> B" under the name of
        // A, the template first asked for.
        std::vector<std::string> cycle(std::find(_resolving.begin(), _resolving.end(), name),
                                       _resolving.end());
        cycle.push_back(name);
        throw AssetError(fmt::format("template {}: cycle of base templates: {}", _resolving.front(),
                                     fmt::join(cycle, " -> ")));
    }
    _resolving.push_back(name);
    SourceJson tree;
    try {
        tree = Build(SourceOf(name));
    } catch (...) {
        // The name must leave the chain on failure too. Otherwise a later request for the same
        // template would be reported as a cycle instead of its real error.
        _resolving.pop_back();
        throw;
    }
    _resolving.pop_back();
    // Only a finished tree is cached, so a template that failed is built anew when asked for
    // again.
    return _resolved.emplace(name, std::move(tree)).first->second;
}

void TemplateResolver::CheckTopLevel(const TemplateSource& source) {
    const std::string where = "template " + source.name;
    const SourceJson& document = source.document;
    if (!document.is_object()) {
        Fail(where, "expected an object with \"root\" or \"base\"");
    }
    for (const auto& [key, value] : document.items()) {
        if (!TopLevelKeys.contains(key)) {
            Fail(where, fmt::format("unknown key \"{}\"", key));
        }
    }
    if (document.contains("placeholder") && !document["placeholder"].is_boolean()) {
        Fail(where, "placeholder: expected true or false");
    }
    bool hasRoot = document.contains("root");
    bool hasBase = document.contains("base");
    // Equal flags mean both keys or neither; exactly one is required.
    if (hasRoot == hasBase) {
        Fail(where, hasRoot ? "\"root\" and \"base\" exclude each other: change a base with \"overrides\""
                            : "needs \"root\" or \"base\"");
    }
    if (hasRoot && document.contains("overrides")) {
        Fail(where, "\"overrides\" change a base template: write them into \"root\"");
    }
    if (hasBase && !document["base"].is_string()) {
        Fail(where, "base: expected the short name of a template");
    }
    if (document.contains("overrides") && !document["overrides"].is_object()) {
        Fail(where, "overrides: expected an object of partial nodes by path");
    }
}

SourceJson TemplateResolver::Build(const TemplateSource& source) {
    CheckTopLevel(source);
    return source.document.contains("root") ? source.document["root"] : BuildFromBase(source);
}

SourceJson TemplateResolver::BuildFromBase(const TemplateSource& source) {
    const std::string where = "template " + source.name;
    const std::string& base = source.document["base"].get_ref<const std::string&>();
    // Tested before resolving so that the error names the template with the wrong base, not just
    // the name that was not found.
    if (!_sources.contains(base)) {
        Fail(where, fmt::format("base template {} does not exist", base));
    }
    // A copy, because the cached tree of the base must stay untouched for other templates built on
    // it.
    SourceJson tree = Resolve(base);
    if (!tree.is_object()) {
        Fail(where, fmt::format("base template {} has no node tree", base));
    }
    // The root is named after the template that is instantiated, unless that template names it.
    tree.erase("name");
    const SourceJson overrides = source.document.value("overrides", SourceJson::object());
    // Each override works on the result of those before it, so one may address a node that an
    // earlier one added, and fails on a node that an earlier one removed.
    for (const auto& [path, partial] : overrides.items()) {
        ApplyOverride(tree, path, partial, fmt::format("{}: override \"{}\"", where, path));
    }
    return tree;
}

void TemplateResolver::ApplyOverride(SourceJson& root, const std::string& path, const SourceJson& partial,
                                     const std::string& where) {
    if (!partial.is_object()) {
        Fail(where, "expected a partial node");
    }
    SourceJson* parent = nullptr;
    SourceJson* node = &root;
    if (path != ".") {
        for (const std::string& name : SplitPath(path)) {
            // The parent trails one step behind, because removing a node needs the array that
            // holds it. For "A/B" the loop ends with parent at A and node at B.
            parent = node;
            node = FindChild(*node, name);
            if (node == nullptr) {
                Fail(where, "no node at that path");
            }
        }
    }
    // A removal ignores whatever else the partial node contains.
    if (!WantsRemoval(partial)) {
        MergeNode(*node, partial, where);
        return;
    }
    if (parent == nullptr) {
        Fail(where, "the root cannot be removed");
    }
    SourceJson& siblings = (*parent)["children"];
    // JSON arrays are contiguous, so the distance from the first element is the index: 2 for the
    // third child. The array cannot be empty, as the node was just found in it.
    siblings.erase(static_cast<std::size_t>(node - &siblings[0]));
}

void TemplateResolver::MergeNode(SourceJson& node, const SourceJson& partial, const std::string& where) {
    for (const auto& [key, value] : partial.items()) {
        if (ReplacedNodeKeys.contains(key)) {
            node[key] = value;
        } else if (key == "components") {
            MergeComponents(node, value, where);
        } else if (key == "children") {
            MergeChildren(node, value, where);
        } else if (key != "remove") {
            // A "remove" that gets this far did not ask for removal, so it is skipped without
            // being copied into the node.
            Fail(where, fmt::format("unknown key \"{}\"", key));
        }
    }
}

void TemplateResolver::MergeComponents(SourceJson& node, const SourceJson& entries,
                                       const std::string& where) {
    if (!entries.is_array()) {
        Fail(where, "components: expected a list of components");
    }
    // Indexing creates the key with a null value when the node has no components, and the null
    // then becomes an empty list.
    SourceJson& components = node["components"];
    if (components.is_null()) {
        components = SourceJson::array();
    }
    for (const SourceJson& entry : entries) {
        if (!entry.is_object() || (!entry.contains("id") && !entry.contains("type"))) {
            Fail(where, "components: every entry needs a \"type\" or an \"id\"");
        }
        // Matched again for each entry, since earlier ones may have added or erased components.
        // Two entries that give the same new type and no id thus end up as one component: the
        // first adds it, the second merges into it.
        std::vector<std::size_t> matches = MatchingComponents(components, entry);
        std::string label = entry.contains("id") ? "id " + entry["id"].dump() : entry["type"].dump();
        // Merging into the first of several would be a silent guess, so two components of one type
        // can only be overridden through ids.
        if (matches.size() > 1) {
            Fail(where,
                 fmt::format("component {} matches {} components: give them ids", label, matches.size()));
        }
        if (matches.empty()) {
            if (WantsRemoval(entry)) {
                Fail(where, fmt::format("component {}: nothing to remove", label));
            }
            components.push_back(WithoutRemove(entry));
            continue;
        }
        SourceJson& existing = components[matches.front()];
        if (WantsRemoval(entry)) {
            components.erase(matches.front());
            continue;
        }
        // Can only differ for a match by id. Changing the type would leave the fields of the old
        // type behind on the new one.
        if (entry.contains("type") && existing.contains("type") && entry["type"] != existing["type"]) {
            Fail(where, fmt::format("component {} is a {}, not a {}", label, existing["type"].dump(),
                                    entry["type"].dump()));
        }
        for (const auto& [key, value] : entry.items()) {
            if (key != "remove") {
                // Fields the entry does not mention keep the base's value; a mentioned one is
                // replaced whole, even if it is a list or an object.
                existing[key] = value;
            }
        }
    }
}

void TemplateResolver::MergeChildren(SourceJson& node, const SourceJson& entries, const std::string& where) {
    if (!entries.is_array()) {
        Fail(where, "children: expected a list of nodes");
    }
    SourceJson& children = node["children"];
    if (children.is_null()) {
        children = SourceJson::array();
    }
    for (const SourceJson& entry : entries) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            Fail(where, "children: every entry needs a \"name\"");
        }
        const auto& name = entry["name"].get_ref<const std::string&>();
        // Looked up afresh for each entry, because adding or erasing a child may move the others.
        SourceJson* child = FindChild(node, name);
        // The context grows with the depth, so an error two levels down reads "child Arm: child
        // Hand" after the override's own path.
        std::string childWhere = fmt::format("{}: child {}", where, name);
        if (child == nullptr) {
            if (WantsRemoval(entry)) {
                Fail(childWhere, "nothing to remove");
            }
            // New children go to the end of the list, after those of the base, with their own
            // subtree as written.
            children.push_back(WithoutRemove(entry));
        } else if (WantsRemoval(entry)) {
            children.erase(static_cast<std::size_t>(child - &children[0]));
        } else {
            // Recursion lets an override nest partial children to any depth instead of using a
            // path for each node.
            MergeNode(*child, entry, childWhere);
        }
    }
}

} // namespace engine
