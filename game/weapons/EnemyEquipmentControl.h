#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Template;
}

class EquipmentBase;

// Puts a helmet or a shield on an enemy that the enemy factory equips: a random one of the catalogue (any
// helmet but the last, which is the starter gift, or any shield) that breaks on the first hit.
class EnemyEquipmentControl : public engine::Component {
public:
    static constexpr const char* ItemLayer = "Enemy";

    // Anchors on the skeleton, from the template.
    engine::Ref<engine::GameObject> HelmetTrans;
    engine::Ref<engine::GameObject> ShieldTrans;

    void AddHelmet();
    void AddShield();
    // What the enemy wears; null when it was given nothing or the item is gone.
    EquipmentBase* CurrentHelmet() const;
    EquipmentBase* CurrentShield() const;

private:
    // One hit, owned by an enemy, on the enemy layer; ids from 1 to lastId inclusive.
    engine::Ref<EquipmentBase> Add(const char* what, int lastId, engine::GameObject* anchor,
                                   const engine::Template* (*templateOf)(int id));

    engine::Ref<EquipmentBase> _helmet;
    engine::Ref<EquipmentBase> _shield;
};
