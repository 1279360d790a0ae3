/*
 * Enters the battle's component types in the registry under the names templates use for them, each
 * with the members a template can fill in.
 */
#include "game/battle/BattleComponentTypes.h"

#include "engine/physics/Layers.h"
#include "game/battle/BoxBossControl.h"
#include "game/battle/FlickerControl.h"
#include "game/roles/EnemyStandControl.h"
#include "game/roles/RoleBase.h"
#include "game/weapons/EnemyEquipmentControl.h"

void RegisterBattleComponentTypes(engine::ComponentRegistry& registry) {
    // The player's platform, which the gunners' line-of-fire test looks for.
    engine::Layers::Define("PlayerFloor");

    // Each string stands for the member beside it. Templates go by the string, so renaming one
    // means changing the templates too.
    registry.Add<BoxBossControl>("BoxBossControl")
        .Field("NormalObj", &BoxBossControl::NormalObj)
        .Field("BetterObj", &BoxBossControl::BetterObj);
    registry.Add<EnemyEquipmentControl>("EnemyEquipmentControl")
        .Field("HelmetTrans", &EnemyEquipmentControl::HelmetTrans)
        .Field("ShieldTrans", &EnemyEquipmentControl::ShieldTrans);
    registry.Add<EnemyStandControl>("EnemyStandControl").Base<RoleControlBase>();
    registry.Add<FlickerControl>("FlickerControl").Field("Role", &FlickerControl::Role);
}
