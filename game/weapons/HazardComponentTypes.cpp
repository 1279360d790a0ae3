/*
 * Registers the hazard components under the names templates use and binds their fields by name,
 * defining the bounce boards' layer in the same call. The enum table supplies the spellings for
 * the boards' sides.
 */
#include "game/weapons/HazardComponentTypes.h"

#include <string_view>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "game/roles/RoleBase.h"
#include "game/weapons/BounceBoard.h"
#include "game/weapons/BubbleProtect.h"
#include "game/weapons/ProtectAnimator.h"
#include "game/weapons/TombProtect.h"

// Has to stand before the registration of TypeEnum, since a template specialisation must be
// declared before its first use.
template <> struct engine::EnumNames<BounceBoardEnum> {
    static constexpr std::pair<std::string_view, BounceBoardEnum> Values[] = {
        {"Top", BounceBoardEnum::Top},
        {"Bottom", BounceBoardEnum::Bottom},
        {"Left", BounceBoardEnum::Left},
        {"Right", BounceBoardEnum::Right}};
};

void RegisterHazardComponentTypes(engine::ComponentRegistry& registry) {
    engine::Layers::Define(BounceBoard::Layer);
    registry.Add<ProtectAnimator>("ProtectAnimator").Base<engine::Animator>();
    // The pointer names RoleProtect because Anim belongs to that base, which TombProtect binds in
    // the same way.
    registry.Add<BubbleProtect>("BubbleProtect").Field("Anim", &RoleProtect::Anim);
    registry.Add<TombProtect>("TombProtect")
        .Field("Anim", &RoleProtect::Anim)
        .Field("Collider2D", &TombProtect::Collider2D)
        .Field("TombObjArray", &TombProtect::TombObjArray);
    registry.Add<BounceBoard>("BounceBoard").Field("TypeEnum", &BounceBoard::TypeEnum);
}
