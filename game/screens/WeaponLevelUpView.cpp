/*
 * Runs the level-up popup: Show fills it and animates it open, OnClickLevelUp asks
 * EquipmentDataManager for the level-up and fills it again, and Hide shrinks it away. The object
 * stays active during the closing tween, so _isShowing, not the active state, tells whether the
 * popup is open. Show sets _weaponId, which the fill methods and the tap handler work from. The
 * callback is kept for repeated level-ups and dropped by Hide.
 */
#include "game/screens/WeaponLevelUpView.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentDataManager.h"
#include "game/data/EquipmentResManager.h"
#include "game/screens/EquipmentUi.h"
#include "game/screens/WeaponCell.h"
#include "game/services/StatsManager.h"

void WeaponLevelUpView::Awake() {
    RegisterInstance();
    // Measured once, before SetBar changes the size; every later fraction is taken of this width.
    if (PieceBarTrans) {
        _barFullWidth = PieceBarTrans->Size().x;
    }
    if (PieceTxt) {
        PieceTxt->SetRaycastTarget(false);
    }
    if (LevelUpBtn) {
        LevelUpBtn->AddListener([this] { OnClickLevelUp(); });
    }
    if (CloseBtn) {
        CloseBtn->AddListener([this] { Hide(); });
    }
    GetGameObject().SetActive(false);
}

void WeaponLevelUpView::OnDestroy() {
    UnregisterInstance();
}

bool WeaponLevelUpView::CanLevelUp(const WeaponData& data) {
    return data.IsOwned() && !data.IsMaxLevel() && !data.IsSpecial() && data.IsCanLevelUp();
}

// An unknown id leaves the popup as it was. This check is also what lets FillMaxLevel and
// FillNextLevel dereference the config without testing it.
void WeaponLevelUpView::Show(int weaponId, std::function<void()> callback, engine::Vec3 worldPosition) {
    EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    const WeaponConfigData* config = equipment.GetWeaponConfigData(weaponId);
    if (config == nullptr) {
        engine::Log::Warning("no weapon {} to level up", weaponId);
        return;
    }
    _weaponId = weaponId;
    _callback = std::move(callback);
    _openedAt = worldPosition;
    _isShowing = true;
    if (IconImg) {
        IconImg->SetSprite(EquipmentResManager::Instance().GetWeaponIcon(weaponId));
    }
    if (IconBgImg) {
        IconBgImg->SetColor(equipment.GetWeaponColor(weaponId));
    }
    if (NameTxt) {
        NameTxt->SetText(config->Name);
    }
    // Filled before the object is activated, so it does not appear with the previous weapon's
    // texts.
    Fill();
    GetGameObject().SetActive(true);
    if (engine::GameObject* panel = PanelTrans.Get()) {
        // A closing tween may still be running on the panel and would pull against the opening
        // one.
        engine::Tweens::Kill(panel);
        panel->GetTransform().SetPosition(worldPosition);
        panel->GetTransform().SetLocalScale({0, 0, 1});
        engine::Tweens::DoScale(panel, 1, MoveSeconds);
        engine::Tweens::DoMove(panel, {0, OpenHeight, worldPosition.z}, MoveSeconds);
    }
}

void WeaponLevelUpView::Hide() {
    EquipmentUi::PlayClick();
    // Both are cleared before the tween starts: a tap on the shrinking popup then fails the
    // _isShowing test in OnClickLevelUp.
    _callback = nullptr;
    _isShowing = false;
    engine::GameObject* panel = PanelTrans.Get();
    // With no panel to animate there is no tween to wait for, so the popup is hidden at once.
    if (panel == nullptr) {
        GetGameObject().SetActive(false);
        return;
    }
    engine::Tweens::Kill(panel);
    engine::Tweens::DoScale(panel, 0, MoveSeconds);
    engine::Tweens::DoMove(panel, _openedAt, MoveSeconds)
        .OnComplete([self = engine::Ref<WeaponLevelUpView>(this)] {
            // Show may have opened the popup again in the meantime; it must then stay active.
            if (self && !self->_isShowing) {
                self->GetGameObject().SetActive(false);
            }
        });
}

void WeaponLevelUpView::Fill() {
    const WeaponData* data = EquipmentDataManager::Instance().GetWeaponData(_weaponId);
    if (data == nullptr) {
        return;
    }
    if (LevelTxt) {
        LevelTxt->SetText(fmt::format("等级{}", data->Level));
    }
    // The top level is split off because FillNextLevel reads the damage, chance and price of the
    // level after this one.
    if (data->IsMaxLevel()) {
        FillMaxLevel(*data);
    } else {
        FillNextLevel(*data);
    }
}

void WeaponLevelUpView::FillMaxLevel(const WeaponData& data) {
    EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    const WeaponConfigData& config = *equipment.GetWeaponConfigData(_weaponId);
    if (PieceTxt) {
        PieceTxt->SetText(WeaponCell::PieceText(data));
    }
    if (AttackTxt) {
        AttackTxt->SetText(fmt::format("攻击力：{}", equipment.GetOneWeaponDamage(_weaponId, data.Level)));
    }
    if (EffectTxt) {
        EffectTxt->SetText(
            WeaponCell::EffectText(config, equipment.GetOneWeaponEffectProbability(_weaponId, data.Level)));
    }
    SetBar(1);
    if (LevelUpBtn) {
        LevelUpBtn->GetGameObject().SetActive(false);
    }
    EquipmentUi::SetActive(PriceObj, false);
    if (HintTxt) {
        HintTxt->SetText("满级");
    }
}

void WeaponLevelUpView::FillNextLevel(const WeaponData& data) {
    EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    const WeaponConfigData& config = *equipment.GetWeaponConfigData(_weaponId);
    const int damage = equipment.GetOneWeaponDamage(_weaponId, data.Level);
    const int nextDamage = equipment.GetOneWeaponDamage(_weaponId, data.Level + 1);
    if (AttackTxt) {
        // Shows the current attack with the gain in red: 20 now and 26 at the next level gives
        // 20(+6).
        AttackTxt->SetText(fmt::format("攻击力：{}<#ff0000>(+{})</color>", damage, nextDamage - damage));
    }
    if (EffectTxt) {
        const int chance = equipment.GetOneWeaponEffectProbability(_weaponId, data.Level);
        const int nextChance = equipment.GetOneWeaponEffectProbability(_weaponId, data.Level + 1);
        std::string effect = WeaponCell::EffectText(config, chance);
        // A weapon with a blank effect line stays blank instead of showing a gain on its own.
        if (!effect.empty()) {
            effect += fmt::format("<b><#ff0000>(+{}%)</color></b>", nextChance - chance);
        }
        EffectTxt->SetText(effect);
    }
    const int need = data.LevelUpNeedCount();
    if (PieceTxt) {
        PieceTxt->SetText(fmt::format("{}/{}", data.Count, need));
    }
    const bool isPiecesEnough = data.Count >= need;
    if (!isPiecesEnough) {
        // Reached only while Count is below need. The casts matter: 3 of 12 pieces fills a quarter
        // of the bar, where whole-number division would give 0.
        SetBar(static_cast<float>(data.Count) / static_cast<float>(need));
        EquipmentUi::SetActive(PriceObj, false);
        if (HintTxt) {
            HintTxt->SetText(fmt::format("还需要{}把\n升级", need - data.Count));
        }
        if (LevelUpBtn) {
            LevelUpBtn->GetGameObject().SetActive(false);
        }
        return;
    }
    SetBar(1);
    // The table starts with the price for leaving level 1, so level 1 reads entry 0 and Level must
    // be at least 1 here.
    const int price = EquipmentDataManager::WeaponLevelUpNeedGold[data.Level - 1];
    EquipmentUi::SetActive(PriceObj, true);
    if (PriceTxt) {
        PriceTxt->SetText(fmt::format("{}", price));
    }
    if (HintTxt) {
        HintTxt->SetText("");
    }
    if (LevelUpBtn) {
        // With too little gold only the button goes; the price stays visible.
        LevelUpBtn->GetGameObject().SetActive(DataManager::Instance().Gold() >= price);
    }
}

// Scales the width alone and keeps the height. The fraction runs from 0 for empty to 1 for full.
void WeaponLevelUpView::SetBar(float fraction) {
    if (PieceBarTrans) {
        PieceBarTrans->SetSize({_barFullWidth * fraction, PieceBarTrans->Size().y});
    }
}

void WeaponLevelUpView::OnClickLevelUp() {
    if (!_levelUpTap.Take()) {
        return;
    }
    EquipmentUi::PlayClick();
    EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    const WeaponData* data = equipment.GetWeaponData(_weaponId);
    // The order matters: the null test guards the dereference, and WeaponLevelUp, which changes
    // the data, runs only when the other tests have passed.
    const bool isDone =
        _isShowing && data != nullptr && CanLevelUp(*data) && equipment.WeaponLevelUp(_weaponId);
    // Also runs after a refusal, so the popup shows the current data either way.
    Fill();
    if (!isDone) {
        return;
    }
    // Not cleared after the call, so each further level-up in the same opening reports back too.
    if (_callback) {
        _callback();
    }
    StatsManager::Instance().LogEventFacebook("item_upgrade",
                                              {{"content", "Weapon"}, {"level", data->Level}});
}
