#include "game/battle/KindTableCheck.h"

#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <optional>
#include <set>
#include <typeindex>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TableReader.h"
#include "engine/assets/TextResources.h"
#include "game/data/ProjectileTable.h"
#include "game/weapons/WeaponSpear.h"

namespace {

// One check over the packed templates: the errors found so far.
class Checker {
public:
    Checker(const engine::AssetJson& templatePackage, const engine::ComponentRegistry& registry)
        : _templates(templatePackage.at("templates")), _registry(registry) {}

    void CheckProjectiles(std::string_view text) {
        std::set<std::string> seen;
        ForEachRow(ProjectileTable::TableName, text, [&](const engine::TableRow& row, const Fail& fail) {
            const ProjectileDef def = ProjectileTable::ReadRow(row);
            if (row.Failed()) {
                fail(row.Error());
                return;
            }
            if (!seen.insert(def.Template).second) {
                fail(fmt::format("a second row for '{}'", def.Template));
            }
            const engine::AssetJson* root = Root(def.Template);
            if (root == nullptr) {
                fail(fmt::format("unknown template '{}'", def.Template));
                return;
            }
            CheckBody(*root, def.Template, fail);
            if (def.Launch == ProjectileDef::LaunchRule::Spear &&
                !HasComponentOf(*root, typeid(WeaponSpear))) {
                fail(fmt::format("'{}' is launched as a spear but has no WeaponSpear", def.Template));
            }
        });
    }

    std::vector<std::string> TakeErrors() { return std::move(_errors); }

private:
    using Fail = std::function<void(const std::string&)>;

    // Visits every row with a way to report an error on it; anything the visit throws is an error too.
    void ForEachRow(std::string_view table, std::string_view text,
                    const std::function<void(const engine::TableRow&, const Fail&)>& visit) {
        engine::TableReader::ForEachRow(table, text, 0, [&](const engine::TableRow& row) {
            const Fail fail = [&](const std::string& error) {
                _errors.push_back(fmt::format("table {} line {}: {}", table, row.LineNumber(), error));
            };
            try {
                visit(row, fail);
            } catch (const std::exception& error) {
                fail(error.what());
            }
        });
    }

    // The root node of a packed template; null when there is no such template.
    const engine::AssetJson* Root(const std::string& name) const {
        auto found = _templates.find(name);
        return found != _templates.end() ? &found->at("root") : nullptr;
    }

    // The flight's tuning on the template's physics body (the first in the tree, as the factory reads it).
    static void CheckBody(const engine::AssetJson& root, const std::string& name, const Fail& fail) {
        const engine::AssetJson* body = FindComponent(root, "Rigidbody2D");
        if (body == nullptr) {
            fail(fmt::format("'{}' has no Rigidbody2D", name));
            return;
        }
        if (!(body->value("Mass", 1.0) > 0)) {
            fail(fmt::format("Invalid mass on '{}'", name));
        }
        const double gravityScale = body->value("GravityScale", 1.0);
        if (!std::isfinite(gravityScale) || gravityScale < 0) {
            fail(fmt::format("Invalid gravity scale on '{}'", name));
        }
    }

    // The node's list of that name (components or children); empty when it has none.
    static const engine::AssetJson& ListOf(const engine::AssetJson& node, const char* key) {
        static const engine::AssetJson none = engine::AssetJson::array();
        auto found = node.find(key);
        return found != node.end() ? *found : none;
    }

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
            const engine::ComponentType* type = _registry.Find(component.at("type").get<std::string>());
            if (type != nullptr && type->IsKind(kind)) {
                return true;
            }
        }
        return false;
    }

    const engine::AssetJson& _templates;
    const engine::ComponentRegistry& _registry;
    std::vector<std::string> _errors;
};

} // namespace

std::vector<std::string> KindTableCheck::CheckShipped(const engine::AssetJson& templatePackage,
                                                      const engine::ComponentRegistry& registry) {
    std::vector<std::string> errors;
    auto read = [&errors](std::string_view table) {
        std::optional<std::string> text = engine::TextResources::Load(table);
        if (!text) {
            errors.push_back(fmt::format("table {}: cannot be read below {}", table,
                                         engine::TextResources::Root().string()));
        }
        return text.value_or("");
    };
    const Tables tables{read(ProjectileTable::TableName)};
    return errors.empty() ? Check(templatePackage, registry, tables) : errors;
}

std::vector<std::string> KindTableCheck::Check(const engine::AssetJson& templatePackage,
                                               const engine::ComponentRegistry& registry,
                                               const Tables& tables) {
    Checker checker(templatePackage, registry);
    checker.CheckProjectiles(tables.projectiles);
    return checker.TakeErrors();
}
