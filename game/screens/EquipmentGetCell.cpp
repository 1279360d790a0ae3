/*
 * Shows one granted item by kind and id, and controls the light behind it. Fill leaves the light
 * alone, so the owner calls StartLight when the cell appears and StopLight when it goes, because
 * the turn has no end of its own.
 */
#include "game/screens/EquipmentGetCell.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/data/EquipmentDataManager.h"
#include "game/data/EquipmentResManager.h"
#include "game/services/ResArchiveManager.h"

void EquipmentGetCell::Fill(int type, int id) {
    _type = type;
    _id = id;
    std::shared_ptr<const engine::VectorSprite> icon;
    engine::Color background{1, 1, 1, 1};
    if (type == Weapon) {
        icon = EquipmentResManager::Instance().GetWeaponIcon(id);
        background = EquipmentDataManager::Instance().GetWeaponColor(id);
    } else if (type == Helmet || type == Shield) {
        if (ResArchiveManager* archive = ResArchiveManager::Instance()) {
            icon = archive->GetSprite(type == Helmet ? "Helmet" : "Shield", std::to_string(id) + "_1");
        }
    } else {
        // An unknown kind is only logged. The null icon and white background are still applied
        // below, replacing those of the previous item.
        engine::Log::Warning("no equipment kind {} to show", type);
    }
    if (IconImg) {
        IconImg->SetSprite(icon);
    }
    if (BgImg) {
        BgImg->SetColor(background);
    }
}

void EquipmentGetCell::StartLight() {
    engine::GameObject* light = LightTrans.Get();
    if (light == nullptr) {
        return;
    }
    engine::Tweens::Kill(light);
    // Each start begins at angle 0 rather than where the stopped turn happened to leave the light.
    light->GetTransform().SetLocalEulerZ(0);
    engine::Tweens::DoLocalRotate(light, LightTurnDegrees, LightTurnSeconds)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
}

void EquipmentGetCell::StopLight() {
    if (LightTrans) {
        engine::Tweens::Kill(LightTrans.Get());
    }
}
