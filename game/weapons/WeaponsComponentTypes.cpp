#include "game/weapons/WeaponsComponentTypes.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Layers.h"
#include "game/weapons/WeaponEffect8ProtectiveCover.h"
#include "game/weapons/WeaponGunBullet.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponSpear.h"
#include "game/weapons/WeaponSpearRotate.h"

namespace {

std::string CheckPositiveSeconds(float seconds) {
    return seconds > 0 ? "" : "expected seconds per turn, above 0";
}

template <typename T>
engine::ComponentTypeBuilder<T> AddSpearFields(engine::ComponentTypeBuilder<T> builder) {
    builder.template Base<WeaponSpear>()
        .Field("IsFixed", &WeaponBase::IsFixed)
        .Field("TrailObj", &WeaponSpear::TrailObj)
        .Field("BloodPosTrans", &WeaponSpear::BloodPosTrans);
    return builder;
}

} // namespace

void RegisterWeaponsComponentTypes(engine::ComponentRegistry& registry) {
    engine::Layers::Define(WeaponManager::ClickAreaLayer);

    AddSpearFields(registry.Add<WeaponSpear>("WeaponSpear"));
    AddSpearFields(registry.Add<WeaponSpearRotate>("WeaponSpearRotate"))
        .Field("IsClockwise", &WeaponSpearRotate::IsClockwise)
        .Field("TimeCircle", &WeaponSpearRotate::TimeCircle, CheckPositiveSeconds);
    registry.Add<WeaponEffect8ProtectiveCover>("WeaponEffect8ProtectiveCover");
    registry.Add<WeaponGunBullet>("WeaponGunBullet")
        .Field("IsFixed", &WeaponBase::IsFixed)
        .Field("TrailObj", &WeaponGunBullet::TrailObj);
}
