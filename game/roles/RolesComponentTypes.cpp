/*
 * Tells the component registry which role types exist, under which names, and which of their
 * members can be filled in as fields. Bodies go through AddRoleBaseFields, which adds the shared
 * RoleBase fields and hands the builder back for the type's own; the controllers name
 * RoleControlBase as their base instead. Layers and tags are set up first, and the player and
 * ranged enemy types are added last by their own functions.
 */
#include "game/roles/RolesComponentTypes.h"

#include <string>

#include "engine/physics/Layers.h"
#include "engine/render/LineRenderer.h"
#include "game/roles/CasterRole.h"
#include "game/roles/GunnerControl.h"
#include "game/roles/GunnerRole.h"
#include "game/roles/HumanoidAnimations.h"
#include "game/roles/PlayerComponentTypes.h"
#include "game/roles/RangedEnemyComponentTypes.h"
#include "game/roles/RigAnimator.h"
#include "game/roles/SwordmanAttack.h"
#include "game/roles/SwordmanControl.h"
#include "game/roles/SwordmanGoldControl.h"
#include "game/roles/SwordmanRole.h"
#include "game/roles/SwordmanShieldControl.h"
#include "game/roles/SwordmanShieldHigherControl.h"
#include "game/roles/Tags.h"
#include "game/roles/WolfmanControl.h"
#include "game/roles/ZombieControl.h"

namespace {

// Returns an empty string for a known controller name and the error text for an unknown one.
std::string CheckControllerName(const std::string& name) {
    return HumanoidAnimations::Find(name) != nullptr ? "" : "no humanoid animation controller named " + name;
}

} // namespace

void RegisterRolesComponentTypes(engine::ComponentRegistry& registry) {
    // The rig's parts stand on the side's layer.
    engine::Layers::Define("Player");
    engine::Layers::Define("Enemy");
    // The name comes from SwordmanAttack's own constant, so the two cannot drift apart.
    engine::Layers::Define(SwordmanAttack::BladeLayer);
    Tags::Register(registry);

    AddRoleBaseFields(registry.Add<CasterRole>("CasterRole"))
        .Field("UpperTrans", &CasterRole::UpperTrans)
        .Field("WeaponId", &CasterRole::WeaponId);
    AddRoleBaseFields(registry.Add<GunnerRole>("GunnerRole"))
        .Field("UpperTrans", &GunnerRole::UpperTrans)
        .Field("GunTrans", &GunnerRole::GunTrans);
    registry.Add<GunnerControl>("GunnerControl")
        .Base<RoleControlBase>()
        .Field("AimLine", &GunnerControl::AimLine);

    AddRoleBaseFields(registry.Add<SwordmanRole>("SwordmanRole"));
    // No fields are declared here: Awake looks for Collider2d on the same object when it is not
    // set, and until Role is set OnTriggerEnter ignores every contact.
    registry.Add<SwordmanAttack>("SwordmanAttack");
    registry.Add<SwordmanControl>("SwordmanControl").Base<RoleControlBase>();
    registry.Add<SwordmanShieldControl>("SwordmanShieldControl")
        .Base<RoleControlBase>()
        .Field("ShieldOwn", &SwordmanShieldControl::ShieldOwn);
    registry.Add<SwordmanShieldHigherControl>("SwordmanShieldHigherControl")
        .Base<RoleControlBase>()
        .Field("ShieldOwn", &SwordmanShieldHigherControl::ShieldOwn)
        .Field("SupportTrans", &SwordmanShieldHigherControl::SupportTrans);
    registry.Add<WolfmanControl>("WolfmanControl").Base<RoleControlBase>();
    registry.Add<ZombieControl>("ZombieControl").Base<RoleControlBase>();
    registry.Add<SwordmanGoldControl>("SwordmanGoldControl")
        .Base<RoleControlBase>()
        .Field("GoldTrans1", &SwordmanGoldControl::GoldTrans1)
        .Field("GoldTrans2", &SwordmanGoldControl::GoldTrans2);

    // Controller is set through a method rather than a plain member, with CheckControllerName
    // passed along to vet the name.
    registry.Add<RigAnimator>("RigAnimator")
        .Base<engine::Animator>()
        .Field("Controller", &RigAnimator::SetControllerName, CheckControllerName);
    RegisterPlayerComponentTypes(registry);
    RegisterRangedEnemyComponentTypes(registry);
}
