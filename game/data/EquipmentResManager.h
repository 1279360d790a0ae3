#pragma once

#include <memory>
#include <vector>

#include "engine/core/SceneService.h"

namespace engine {
class Template;
class VectorSprite;
} // namespace engine

// Maps catalogue ids to the templates and icons of the resource registry: the weapon held by the player's
// model, the thrown weapon, the weapon icon, the helmet and the shield. Filled once, after the resource
// packages are loaded, with one entry per saved record of each kind.
class EquipmentResManager : public engine::SceneService<EquipmentResManager> {
public:
    void Init();

    // Null for an id outside the lists (or a name the registry does not hold).
    const engine::Template* GetWeapon(int id) const;
    const engine::Template* GetWeaponShow(int id) const;
    std::shared_ptr<const engine::VectorSprite> GetWeaponIcon(int id) const;
    const engine::Template* GetHelmet(int id) const;
    const engine::Template* GetShield(int id) const;

private:
    std::vector<const engine::Template*> _weaponShowList;
    std::vector<const engine::Template*> _weaponList;
    std::vector<std::shared_ptr<const engine::VectorSprite>> _weaponIconList;
    std::vector<const engine::Template*> _helmetList;
    std::vector<const engine::Template*> _shieldList;
};
