/*
 * Enters an enemy body, several enemy controllers and the bow rider's horse in the component
 * registry, pairing string names with types and member pointers. The controllers declare
 * RoleControlBase as their base, while ArcherRole gets the fields of RoleBase through a shared
 * helper. The names are plain literals, so renaming a class or member in C++ leaves the registered
 * name as it was.
 */
#include "game/roles/RangedEnemyComponentTypes.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/roles/ArcherControl.h"
#include "game/roles/ArcherRole.h"
#include "game/roles/AxemanControl.h"
#include "game/roles/BowRiderControl.h"
#include "game/roles/BowRiderHorse.h"
#include "game/roles/CasterControl.h"
#include "game/roles/FishermanControl.h"
#include "game/roles/ParaboyControl.h"
#include "game/roles/RolesComponentTypes.h"

void RegisterRangedEnemyComponentTypes(engine::ComponentRegistry& registry) {
    // The helper takes the new ArcherRole entry first, and the archer's own fields are chained
    // onto its result.
    AddRoleBaseFields(registry.Add<ArcherRole>("ArcherRole"))
        .Field("UpperTrans", &ArcherRole::UpperTrans)
        .Field("ArmTrans", &ArcherRole::ArmTrans)
        .Field("ArmTrans2", &ArcherRole::ArmTrans2)
        .Field("BowLine", &ArcherRole::BowLine)
        .Field("FootTrans", &ArcherRole::FootTrans)
        .Field("FootTrans2", &ArcherRole::FootTrans2);
    registry.Add<ArcherControl>("ArcherControl").Base<RoleControlBase>();
    registry.Add<BowRiderControl>("BowRiderControl")
        .Base<RoleControlBase>()
        .Field("HorseTrans", &BowRiderControl::HorseTrans);
    // Declares no base, unlike the controllers around it.
    registry.Add<BowRiderHorse>("BowRiderHorse")
        .Field("BowRiderContrl", &BowRiderHorse::BowRiderContrl)
        .Field("Role", &BowRiderHorse::Role);
    registry.Add<CasterControl>("CasterControl").Base<RoleControlBase>();
    registry.Add<AxemanControl>("AxemanControl").Base<RoleControlBase>();
    registry.Add<FishermanControl>("FishermanControl")
        .Base<RoleControlBase>()
        .Field("WateringObj1", &FishermanControl::WateringObj1)
        .Field("WateringObj2", &FishermanControl::WateringObj2);
    registry.Add<ParaboyControl>("ParaboyControl")
        .Base<RoleControlBase>()
        .Field("UmbrellaRig", &ParaboyControl::UmbrellaRig);
}
