/*
 * A fired draw at launch schedules a split by name, and marking the spear as a copy cancels it
 * under that same name. When the delay ends, the split reads the spear's pose and speed at that
 * moment.
 */
#include "game/weapons/WeaponEffect7.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Ballistics.h"
#include "game/weapons/WeaponSpear.h"

namespace {

constexpr const char* SplitCall = "Split";

} // namespace

void WeaponEffect7::JudgeEffect() {
    WeaponEffectBase::JudgeEffect();
    if (_isEffect) {
        Invoke(SplitCall, SplitDelay, [this] { Split(); });
    }
}

void WeaponEffect7::SetNotEffect() {
    WeaponEffectBase::SetNotEffect();
    CancelInvoke(SplitCall);
}

// The weapon's own pose stays as it is: the copies are made from poses turned beside it.
void WeaponEffect7::Split() {
    const WeaponSpear* spear = Spear();
    // The spear may have struck during the delay, so its state is checked again here.
    if (spear == nullptr || spear->IsAttack()) {
        return;
    }
    CreatePicture(EffectTemplate, nullptr, GetTransform().Position(), FlashLifetime);
    const ContainerPose pose = PoseInContainer();
    const float force = Speed() * engine::Ballistics::ForcePerSpeed;
    // A heading of 30 degrees gives copies at 45 and 15.
    for (float turn : {SplitDegrees, -SplitDegrees}) {
        engine::GameObject* copy = CreateSpearCopy({pose.position, pose.degrees + turn}, force, Thrower());
        if (auto* copyEffect = copy != nullptr ? copy->GetComponent<WeaponEffectBase>() : nullptr) {
            // Without this a copy whose own draw fired could split again.
            copyEffect->SetNotEffect();
        }
    }
    LogFired();
}
