#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Puts a helmet or a shield on an enemy that the enemy factory equips. Placeholder until protective
// equipment is built: it records what was asked for on the anchors the template gives; the items themselves
// (a random catalogue helmet or shield that breaks on the first hit) come with it.
class EnemyEquipmentControl : public engine::Component {
public:
    // Anchors on the skeleton, from the template.
    engine::Ref<engine::GameObject> HelmetTrans;
    engine::Ref<engine::GameObject> ShieldTrans;

    void AddHelmet() { _isHelmetAdded = true; }
    void AddShield() { _isShieldAdded = true; }
    bool IsHelmetAdded() const { return _isHelmetAdded; }
    bool IsShieldAdded() const { return _isShieldAdded; }

private:
    bool _isHelmetAdded = false;
    bool _isShieldAdded = false;
};
