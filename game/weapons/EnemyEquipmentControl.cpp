/*
 * Picks a random catalogue id, asks the resource manager for its template and has
 * EquipmentBase::Make hang the item on the matching skeleton anchor. Helmets and shields share one
 * Add routine, told apart by the last id, anchor and template lookup passed in.
 */
#include "game/weapons/EnemyEquipmentControl.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/EquipmentDataManager.h"
#include "game/data/EquipmentResManager.h"
#include "game/weapons/EquipmentBase.h"

namespace {

const engine::Template* HelmetTemplate(int id) {
    return EquipmentResManager::Instance().GetHelmet(id);
}

const engine::Template* ShieldTemplate(int id) {
    return EquipmentResManager::Instance().GetShield(id);
}

} // namespace

void EnemyEquipmentControl::AddHelmet() {
    // The last helmet of the catalogue is never an enemy's.
    _helmet = Add("helmet", EquipmentDataManager::Instance().TotalHelmetCount() - 1, HelmetTrans.Get(),
                  HelmetTemplate);
}

void EnemyEquipmentControl::AddShield() {
    _shield =
        Add("shield", EquipmentDataManager::Instance().TotalShieldCount(), ShieldTrans.Get(), ShieldTemplate);
}

EquipmentBase* EnemyEquipmentControl::CurrentHelmet() const {
    return _helmet.Get();
}

EquipmentBase* EnemyEquipmentControl::CurrentShield() const {
    return _shield.Get();
}

engine::Ref<EquipmentBase> EnemyEquipmentControl::Add(const char* what, int lastId,
                                                      engine::GameObject* anchor,
                                                      const engine::Template* (*templateOf)(int id)) {
    // A catalogue with a single helmet gives lastId 0 and ends here, before Range is asked to roll
    // over an empty span.
    if (lastId < 1) {
        engine::Log::Warning("{}: the catalogue has no {} for an enemy", GetGameObject().Name(), what);
        return {};
    }
    // Range leaves out its upper bound: with lastId 5 it rolls 0 to 4, so the ids run from 1 to 5.
    int id = 1 + engine::Random::Shared().Range(0, lastId);
    return EquipmentBase::Make(templateOf(id), anchor, 1, false, ItemLayer);
}
