/*
 * Checks the projectile and enemy kind tables against the packed templates and the registered
 * component types, and returns what it finds as a list of error texts. CheckShipped loads both
 * tables and passes them to Check, which runs one Checker over the projectiles and then over the
 * kinds. The order matters, because the projectile pass gathers the names that the kinds pass
 * looks up. An error on a row does not end the pass, so one run reports the faults of many rows,
 * and an empty list means that none were found.
 */
#include "game/battle/KindTableCheck.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <optional>
#include <set>
#include <typeindex>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TableReader.h"
#include "engine/assets/TextResources.h"
#include "game/data/EnemyKindTable.h"
#include "game/data/ProjectileTable.h"
#include "game/roles/EnemyTypeNames.h"
#include "game/roles/RoleBase.h"
#include "game/roles/RoleControlBase.h"
#include "game/weapons/WeaponSpear.h"

namespace {

// One check over the packed templates: the errors found so far.
class Checker {
public:
    // Both arguments are held by reference, so the package and the registry must outlive the
    // checker. Check meets this by keeping it as a local.
    Checker(const engine::AssetJson& templatePackage, const engine::ComponentRegistry& registry)
        : _templates(templatePackage.at("templates")), _registry(registry) {}

    // A row that cannot be read never enters the set, so a kind naming its projectile is reported
    // as well. A row with an unknown template does enter it, since the name is inserted before the
    // template is looked up.
    void CheckProjectiles(std::string_view text) {
        std::set<std::string> seen;
        ForEachRow(ProjectileTable::TableName, text, [&](const engine::TableRow& row, const Fail& fail) {
            const ProjectileDef def = ProjectileTable::ReadRow(row);
            if (row.Failed()) {
                fail(row.Error());
                return;
            }
            // A duplicate is reported but still goes through the remaining checks, so its other
            // faults show in the same run.
            if (!seen.insert(def.Template).second) {
                fail(fmt::format("a second row for '{}'", def.Template));
            }
            const engine::AssetJson* root = Root(def.Template);
            if (root == nullptr) {
                fail(fmt::format("unknown template '{}'", def.Template));
                return;
            }
            CheckBody(*root, def.Template, fail);
            // The spear component must sit on the template's root, because HasComponentOf does not
            // descend into children. CheckBody, by contrast, accepts a body anywhere in the tree.
            if (def.Launch == ProjectileDef::LaunchRule::Spear &&
                !HasComponentOf(*root, typeid(WeaponSpear))) {
                fail(fmt::format("'{}' is launched as a spear but has no WeaponSpear", def.Template));
            }
        });
        _projectiles = std::move(seen);
    }

    // After the projectiles, whose names the kinds use.
    void CheckKinds(std::string_view text) {
        std::set<EnemyType> seen;
        ForEachRow(EnemyKindTable::TableName, text, [&](const engine::TableRow& row, const Fail& fail) {
            const EnemyKind kind = EnemyKindTable::ReadRow(row);
            if (row.Failed()) {
                fail(row.Error());
                return;
            }
            // Puts the kind's name in front of each error from here on. It refers to the row's
            // locals, so it must not be kept beyond this visit.
            const Fail failKind = [&](const std::string& error) { fail(kind.Name + ": " + error); };
            if (!seen.insert(kind.Type).second) {
                failKind(fmt::format("a second row for type {}", static_cast<int>(kind.Type)));
            }
            // A type value that has no enumerator gives a null name, and the comparison is then
            // skipped.
            if (const char* name = EnumName(kind.Type); name != nullptr && kind.Name != name) {
                failKind(fmt::format("type {} is {}", static_cast<int>(kind.Type), name));
            }
            // Filled by CheckProjectiles. If that had not run first, every kind would be reported
            // here.
            if (!_projectiles.contains(kind.Projectile)) {
                failKind(fmt::format("unknown projectile '{}' (no row in {})", kind.Projectile,
                                     ProjectileTable::TableName));
            }
            // The checks below all look inside the template, so a missing one ends the row here
            // instead of adding errors that follow from it.
            const engine::AssetJson* root = Root(kind.Template);
            if (root == nullptr) {
                failKind(fmt::format("unknown template '{}'", kind.Template));
                return;
            }
            CheckPart(*root, kind, kind.Role, "role class", typeid(RoleBase), failKind);
            CheckPart(*root, kind, kind.Controller, "controller", typeid(RoleControlBase), failKind);
            // An empty HiddenChild means there is nothing to hide. Otherwise the name must belong
            // to a direct child of the root, as deeper nodes are not searched.
            if (!kind.HiddenChild.empty() && !HasChild(*root, kind.HiddenChild)) {
                failKind(
                    fmt::format("template '{}' has no child '{}' to hide", kind.Template, kind.HiddenChild));
            }
        });
        // Asked after the last row, when the set is complete. A fallback row that could not be
        // read is not in the set, so it yields both its own error and this one.
        if (!seen.contains(EnemyKindTable::FallbackType)) {
            _errors.push_back(fmt::format("{}: no row for type {} ({}), which makes every type without a row",
                                          engine::TableReader::Describe(EnemyKindTable::TableName),
                                          static_cast<int>(EnemyKindTable::FallbackType),
                                          EnumName(EnemyKindTable::FallbackType)));
        }
    }

    // Moves the list out, so this is the last call on a checker.
    std::vector<std::string> TakeErrors() { return std::move(_errors); }

private:
    using Fail = std::function<void(const std::string&)>;

    // Visits every row with a way to report an error on it; anything the visit throws is an error too.
    void ForEachRow(std::string_view table, std::string_view text,
                    const std::function<void(const engine::TableRow&, const Fail&)>& visit) {
        const std::string where = engine::TableReader::Describe(table);
        // Bad rows are handed to the visitor, which is why both visits test row.Failed() before
        // they use the values they read.
        engine::TableReader::ForEachRow(
            table, text, 0,
            [&](const engine::TableRow& row) {
                const Fail fail = [&](const std::string& error) {
                    _errors.push_back(fmt::format("{} line {}: {}", where, row.LineNumber(), error));
                };
                // Catching per row keeps one malformed template from ending the whole pass: the
                // rest of that row is skipped, its earlier errors stay, and the next row is
                // visited.
                try {
                    visit(row, fail);
                } catch (const std::exception& error) {
                    fail(error.what());
                }
            },
            engine::TableReader::BadRow::LeftToVisitor);
    }

    // The root node of a packed template; null when there is no such template.
    const engine::AssetJson* Root(const std::string& name) const {
        // A template entry without a "root" throws here, and ForEachRow turns that into an error
        // on the row that named it.
        auto found = _templates.find(name);
        return found != _templates.end() ? &found->at("root") : nullptr;
    }

    // A component type the row names for the kind: registered, of the right base, and on the template's root.
    void CheckPart(const engine::AssetJson& root, const EnemyKind& kind, const std::string& typeName,
                   const char* what, std::type_index base, const Fail& fail) {
        // Each test relies on the one before, so at most one error comes out per part. A
        // misspelled class, for example, is reported as unknown and not also as missing from the
        // template.
        const engine::ComponentType* type = _registry.Find(typeName);
        if (type == nullptr) {
            fail(fmt::format("unknown {} '{}'", what, typeName));
        } else if (!type->IsKind(base)) {
            fail(fmt::format("'{}' is not a {}", typeName, what));
        } else if (!HasComponentNamed(root, typeName)) {
            fail(fmt::format("template '{}' has no {} on its root", kind.Template, typeName));
        }
    }

    // Gives null for a value that is not listed, so callers must test the result before using it
    // as text.
    static const char* EnumName(EnemyType type) {
        for (const auto& [name, value] : engine::EnumNames<EnemyType>::Values) {
            if (value == type) {
                return name.data();
            }
        }
        return nullptr;
    }

    // Compares the exact type name. A component of a derived class does not match here, unlike in
    // HasComponentOf.
    static bool HasComponentNamed(const engine::AssetJson& node, const std::string& type) {
        const engine::AssetJson& components = ListOf(node, "components");
        return std::any_of(components.begin(), components.end(),
                           [&](const engine::AssetJson& component) { return component.at("type") == type; });
    }

    static bool HasChild(const engine::AssetJson& node, const std::string& name) {
        const engine::AssetJson& children = ListOf(node, "children");
        return std::any_of(children.begin(), children.end(),
                           [&](const engine::AssetJson& child) { return child.value("name", "") == name; });
    }

    // The flight's tuning on the template's physics body (the first in the tree, as the factory reads it).
    static void CheckBody(const engine::AssetJson& root, const std::string& name, const Fail& fail) {
        const engine::AssetJson* body = FindComponent(root, "Rigidbody2D");
        if (body == nullptr) {
            fail(fmt::format("'{}' has no Rigidbody2D", name));
            return;
        }
        // A body without a Mass entry counts as 1.0 and passes. The negated comparison also
        // rejects NaN, which a test for Mass <= 0 would let through.
        if (!(body->value("Mass", 1.0) > 0)) {
            fail(fmt::format("Invalid mass on '{}'", name));
        }
        // Zero is allowed, for a flight without gravity. NaN is not below zero, so it takes the
        // isfinite test to reject it.
        const double gravityScale = body->value("GravityScale", 1.0);
        if (!std::isfinite(gravityScale) || gravityScale < 0) {
            fail(fmt::format("Invalid gravity scale on '{}'", name));
        }
    }

    // The node's list of that name (components or children); empty when it has none.
    static const engine::AssetJson& ListOf(const engine::AssetJson& node, const char* key) {
        // Static, so that the reference returned for a missing list stays valid after the call.
        static const engine::AssetJson none = engine::AssetJson::array();
        auto found = node.find(key);
        return found != node.end() ? *found : none;
    }

    // Searches depth first: the node's own components, then each child's whole subtree in order.
    // The result points into the package and is null when no node has the type.
    static const engine::AssetJson* FindComponent(const engine::AssetJson& node, std::string_view type) {
        for (const engine::AssetJson& component : ListOf(node, "components")) {
            if (component.at("type") == type) {
                return &component;
            }
        }
        for (const engine::AssetJson& child : ListOf(node, "children")) {
            if (const engine::AssetJson* found = FindComponent(child, type)) {
                return found;
            }
        }
        return nullptr;
    }

    // Whether a component on the node is of that C++ type or one derived from it.
    bool HasComponentOf(const engine::AssetJson& node, std::type_index kind) const {
        for (const engine::AssetJson& component : ListOf(node, "components")) {
            // The template holds type names only, so the registry supplies the class relation. An
            // unregistered name counts as no match.
            const engine::ComponentType* type = _registry.Find(component.at("type").get<std::string>());
            if (type != nullptr && type->IsKind(kind)) {
                return true;
            }
        }
        return false;
    }

    const engine::AssetJson& _templates;
    const engine::ComponentRegistry& _registry;
    // Template names from the projectile rows that could be read, kept for CheckKinds.
    std::set<std::string> _projectiles;
    std::vector<std::string> _errors;
};

} // namespace

std::vector<std::string> KindTableCheck::CheckShipped(const engine::AssetJson& templatePackage,
                                                      const engine::ComponentRegistry& registry) {
    std::vector<std::string> errors;
    // Records a failure and returns an empty text instead of stopping, so two unreadable tables
    // are both reported in one run.
    auto read = [&errors](std::string_view table) {
        std::optional<std::string> text = engine::TextResources::Load(table);
        if (!text) {
            errors.push_back(engine::TableReader::Describe(table) + ": cannot be read");
        }
        return text.value_or("");
    };
    const Tables tables{read(ProjectileTable::TableName), read(EnemyKindTable::TableName)};
    // With a table unread, its empty text would bring up misleading errors, such as a missing
    // fallback row, so only the read errors are returned.
    return errors.empty() ? Check(templatePackage, registry, tables) : errors;
}

std::vector<std::string> KindTableCheck::Check(const engine::AssetJson& templatePackage,
                                               const engine::ComponentRegistry& registry,
                                               const Tables& tables) {
    Checker checker(templatePackage, registry);
    checker.CheckProjectiles(tables.projectiles);
    checker.CheckKinds(tables.kinds);
    return checker.TakeErrors();
}
