#include "game/boot/GamePlayerFeedback.h"

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/data/EquipmentResManager.h"
#include "game/effects/EffectManager.h"
#include "game/roles/PlayerControl.h"
#include "game/roles/RoleBase.h"
#include "game/weapons/WeaponFeedback.h"

namespace {

// The node of the held weapon that carries its look.
engine::GameObject* HeldWeaponLook(PlayerControl& player) {
    const RoleBase* role = player.GetGameObject().GetComponent<RoleBase>();
    return role != nullptr && role->WeaponTrans ? role->WeaponTrans->FindChild(GamePlayerFeedback::LookNode)
                                                : nullptr;
}

void SetChildActive(engine::GameObject& parent, const char* name, bool isActive) {
    if (engine::GameObject* child = parent.FindChild(name)) {
        child->SetActive(isActive);
    }
}

} // namespace

// Until the player's equipment control places each weapon in the hand, the held weapon shows the
// catalogue's look of the equipped weapon at the rig's hand placement.
void GamePlayerFeedback::ChangeWeapon(PlayerControl& player, int weaponId) {
    engine::GameObject* look = HeldWeaponLook(player);
    if (look == nullptr) {
        return;
    }
    const std::vector<engine::GameObject*> shown = look->Children();
    for (engine::GameObject* old : shown) {
        engine::Destroy(old);
    }
    if (const engine::Template* show = EquipmentResManager::Instance().GetWeaponShow(weaponId)) {
        show->Instantiate(look->GetScene(), look);
    }
}

void GamePlayerFeedback::ShowOrHideWeaponEffect(PlayerControl& player, bool isVisible) {
    engine::GameObject* look = HeldWeaponLook(player);
    if (look == nullptr) {
        return;
    }
    for (engine::GameObject* shown : look->Children()) {
        if (!shown->IsDestroyRequested()) {
            SetChildActive(*shown, "Normal", !isVisible);
            SetChildActive(*shown, "Effect", isVisible);
        }
    }
}

// Seam: helmets and shields are put on by the player's equipment control, which comes with the protective
// equipment; until then the character wears none.
void GamePlayerFeedback::ChangeHelmet(PlayerControl& /*player*/, int /*helmetId*/) {}
void GamePlayerFeedback::ChangeShield(PlayerControl& /*player*/, int /*shieldId*/) {}
bool GamePlayerFeedback::IsHasShield(PlayerControl& /*player*/) {
    return false;
}
void GamePlayerFeedback::HitShield(PlayerControl& /*player*/) {}

int GamePlayerFeedback::HeadShotStreak() {
    return WeaponFeedback::Current().HeadShotStreak();
}

engine::GameObject* GamePlayerFeedback::CreateHeadShotEffect(engine::GameObject& parent, bool isBig) {
    return EffectManager::Instance().CreateHeadShotEffect(parent, isBig);
}

// Seam: the battle statistics record comes with the statistics data.
void GamePlayerFeedback::AddThrowWeaponCount() {}
