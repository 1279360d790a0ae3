/*
 * Paints one landed weapon from its id: SetIcon looks up sprite, colour and rarity, and ShowLight
 * then turns the light on or off to match.
 */
#include "game/screens/BoxRewardIcon.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/data/EquipmentDataManager.h"
#include "game/data/EquipmentResManager.h"

void BoxRewardIcon::Awake() {
    ShowLight(false);
}

void BoxRewardIcon::SetIcon(int id) {
    _id = id;
    if (IconSprite) {
        IconSprite->SetSprite(EquipmentResManager::Instance().GetWeaponIcon(id));
    }
    EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    if (BgSprite) {
        BgSprite->SetColor(equipment.GetWeaponColor(id));
    }
    const WeaponConfigData* weapon = equipment.GetWeaponConfigData(id);
    // An id without configuration data gets no light. LightRare itself is excluded, so rarity 3 is
    // the first that has one.
    ShowLight(weapon != nullptr && weapon->Rare > LightRare);
}

// The light turns only while it shows.
void BoxRewardIcon::ShowLight(bool isShow) {
    engine::GameObject* light = LightTrans.Get();
    if (light == nullptr) {
        return;
    }
    // SetIcon can run again on the same icon, so the earlier endless turn is ended before another
    // starts.
    engine::Tweens::Kill(light);
    light->SetActive(isShow);
    if (isShow) {
        light->GetTransform().SetLocalEulerZ(0);
        engine::Tweens::DoLocalRotate(light, LightTurnDegrees, LightTurnSeconds)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1);
    }
}
