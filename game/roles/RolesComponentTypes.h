#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/roles/EnemyTypeNames.h"
#include "game/roles/RoleBase.h"

// The template fields every fighter's body has; each RoleBase subclass's registration starts with them:
//   AddRoleBaseFields(registry.Add<ArcherRole>("ArcherRole")).Field("UpperTrans", &ArcherRole::UpperTrans);
template <typename T>
engine::ComponentTypeBuilder<T> AddRoleBaseFields(engine::ComponentTypeBuilder<T> builder) {
    builder.template Base<RoleBase>()
        .Field("HurtRatio", &RoleBase::HurtRatio)
        .Field("WeaponTrans", &RoleBase::WeaponTrans)
        .Field("FloorObj", &RoleBase::FloorObj)
        .Field("AppleObj", &RoleBase::AppleObj)
        .Field("ApplePosTrans1", &RoleBase::ApplePosTrans1)
        .Field("ApplePosTrans2", &RoleBase::ApplePosTrans2)
        .Field("HingeJoint2DArray", &RoleBase::HingeJoint2DArray)
        .Field("Rigidbody2DArray", &RoleBase::Rigidbody2DArray)
        .Field("FaceSrArray", &RoleBase::FaceSrArray)
        .Field("EnemyType", &RoleBase::EnemyType)
        .Field("IsBoss", &RoleBase::IsBoss);
    return builder;
}

// The component types of game/roles: the bodies, the rig's animator, the layers the rig's parts use, and the
// tags of everything battle code tells apart.
void RegisterRolesComponentTypes(engine::ComponentRegistry& registry);
