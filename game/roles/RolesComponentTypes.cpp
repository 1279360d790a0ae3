#include "game/roles/RolesComponentTypes.h"

#include <string>

#include "engine/physics/Layers.h"
#include "engine/render/LineRenderer.h"
#include "game/roles/CasterRole.h"
#include "game/roles/GunnerControl.h"
#include "game/roles/GunnerRole.h"
#include "game/roles/HumanoidAnimations.h"
#include "game/roles/PlayerComponentTypes.h"
#include "game/roles/RigAnimator.h"
#include "game/roles/Tags.h"

namespace {

std::string CheckControllerName(const std::string& name) {
    return HumanoidAnimations::Find(name) != nullptr ? "" : "no humanoid animation controller named " + name;
}

} // namespace

void RegisterRolesComponentTypes(engine::ComponentRegistry& registry) {
    // The rig's parts stand on the side's layer.
    engine::Layers::Define("Player");
    engine::Layers::Define("Enemy");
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

    registry.Add<RigAnimator>("RigAnimator")
        .Base<engine::Animator>()
        .Field("Controller", &RigAnimator::SetControllerName, CheckControllerName);
    RegisterPlayerComponentTypes(registry);
}
