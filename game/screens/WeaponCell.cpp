/*
 * Paints one weapon's cell from its config and save data and handles its equip and level-up taps.
 * RefreshView repaints the cell from the data managers and can be called again whenever the data
 * changes. A level-up runs through the popup, which calls back into OnLevelUpDone; that repaints
 * the cell and starts a roll, which Update then advances once per frame. While the roll runs,
 * _isStartRoll keeps RefreshView from overwriting the attack label.
 */
#include "game/screens/WeaponCell.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentDataManager.h"
#include "game/data/EquipmentResManager.h"
#include "game/screens/EquipmentUi.h"
#include "game/screens/EquipmentView.h"
#include "game/screens/WeaponLevelUpView.h"

namespace {

constexpr int PlainSpearId = 1;

// Replaces the first mark only; a text without one comes back unchanged. With the chance
// "<b>15%</b>", the text "{0} to stun" becomes "<b>15%</b> to stun".
std::string ReplaceChance(std::string text, const std::string& chance) {
    const std::string mark = "{0}";
    if (auto at = text.find(mark); at != std::string::npos) {
        text.replace(at, mark.size(), chance);
    }
    return text;
}

} // namespace

void WeaponCell::BindButtons() {
    EquipmentCellBase::BindButtons();
    if (LevelUpBtn) {
        LevelUpBtn->AddListener([this] {
            if (TakeTap()) {
                OnClickLevelUp();
            }
        });
    }
}

void WeaponCell::Init(int id) {
    InitCell(id);
    // Fetched before RefreshView, which paints the icon background with it.
    _rareColor = EquipmentDataManager::Instance().GetWeaponColor(id);
    RefreshView();
}

const WeaponConfigData* WeaponCell::Config() const {
    return EquipmentDataManager::Instance().GetWeaponConfigData(Id());
}

std::string WeaponCell::EffectText(const WeaponConfigData& config, int chance) {
    if (config.Id == PlainSpearId) {
        return "";
    }
    return ReplaceChance(config.Effect, fmt::format("<b>{}%</b>", chance));
}

std::string WeaponCell::PieceText(const WeaponData& data) {
    if (data.IsMaxLevel()) {
        return fmt::format("{}/", data.Count);
    }
    return fmt::format("{}/{}", data.Count, data.LevelUpNeedCount());
}

// Ownership is tested first, so a weapon without save data, or one not owned, is Locked even if
// its id is the selected one.
int WeaponCell::StateNow() const {
    const WeaponData* data = EquipmentDataManager::Instance().GetWeaponData(Id());
    if (data == nullptr || !data->IsOwned()) {
        return Locked;
    }
    return DataManager::Instance().WeaponId() == Id() ? Equipped : Owned;
}

void WeaponCell::ShowAttack(int damage) {
    if (DescTxt) {
        DescTxt->SetText(fmt::format("攻击力：{}", damage));
    }
}

void WeaponCell::RefreshView() {
    EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    const WeaponConfigData* config = Config();
    const WeaponData* data = equipment.GetWeaponData(Id());
    // Without config or save data the cell keeps what it last showed.
    if (config == nullptr || data == nullptr) {
        return;
    }
    const int state = StateNow();
    ShowState(state);
    if (NameTxt) {
        NameTxt->SetText(config->Name);
    }
    const bool isOwned = state != Locked;
    // A locked weapon is shown with its level 1 attack and effect chance.
    const int level = isOwned ? data->Level : 1;
    // During a roll Update owns the label, and its last frame writes the final value.
    if (!_isStartRoll) {
        _damage = equipment.GetOneWeaponDamage(Id(), level);
        ShowAttack(_damage);
    }
    if (isOwned) {
        if (IconImg) {
            IconImg->SetSprite(EquipmentResManager::Instance().GetWeaponIcon(Id()));
        }
    } else {
        SetIcon("Weapon", "_3");
    }
    EquipmentUi::SetActive(LevelGroupObj, isOwned);
    if (LevelTxt) {
        LevelTxt->SetText(isOwned ? fmt::format("等级{}", data->Level) : "");
    }
    if (PieceTxt) {
        PieceTxt->SetText(isOwned ? PieceText(*data) : "");
    }
    // Marks count from 0 and levels from 1, so at level 3 only the mark at index 2 is lit; a
    // locked weapon lights none.
    for (std::size_t i = 0; i < LevelMarkArray.size(); ++i) {
        EquipmentUi::SetActive(LevelMarkArray[i], isOwned && static_cast<int>(i) + 1 == data->Level);
    }
    const bool canLevelUp = isOwned && data->IsCanLevelUp();
    EquipmentUi::SetActive(LevelUpGroupObj, canLevelUp);
    if (LevelUpBtn) {
        LevelUpBtn->SetInteractable(canLevelUp);
    }
    if (IconBgImg) {
        IconBgImg->SetColor(canLevelUp ? LevelUpIconBgColor : _rareColor);
    }
    if (EffectTxt) {
        EffectTxt->SetText(EffectText(*config, equipment.GetOneWeaponEffectProbability(Id(), level)));
    }
}

// The new tag wins over the level-up tag. Its state is read from the object itself, so ShowNewTag
// has to run before this.
void WeaponCell::RefreshLevelUpTag() {
    const bool isNew = NewTagObj && NewTagObj->ActiveSelf();
    const WeaponData* data = EquipmentDataManager::Instance().GetWeaponData(Id());
    EquipmentUi::SetActive(LevelUpTagObj,
                           !isNew && data != nullptr && data->IsOwned() && data->IsCanLevelUp());
}

void WeaponCell::OnSeen() {
    EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    // Read before ChangeWeaponTag below, so this call still shows the tag that it then changes in
    // the data.
    const bool isNew = equipment.IsShowNewTagWeapon(Id());
    ShowNewTag(isNew);
    RefreshLevelUpTag();
    if (isNew) {
        equipment.ChangeWeaponTag(Id(), 2);
    }
}

void WeaponCell::OnClickEquip() {
    const WeaponConfigData* config = Config();
    const WeaponData* data = EquipmentDataManager::Instance().GetWeaponData(Id());
    // The config is checked here as well because its name is logged at the end.
    if (config == nullptr || data == nullptr || !data->IsOwned()) {
        engine::Log::Warning("weapon {} is not owned: not equipped", Id());
        RefreshView();
        return;
    }
    DataManager::Instance().ChangeWeapon(Id());
    ShowNewTag(false);
    RefreshLevelUpTag();
    EquipmentView* view = EquipmentView::Instance();
    if (view != nullptr && DataManager::IsWeaponGuideEquip(Id())) {
        view->JudgeHideGuide();
    }
    EquipmentView::LogItemEquip(config->Name);
}

void WeaponCell::OnClickLevelUp() {
    EquipmentUi::PlayClick();
    WeaponLevelUpView* popup = WeaponLevelUpView::Instance();
    if (popup == nullptr) {
        engine::Log::Warning("no level-up popup for weapon {}", Id());
        return;
    }
    // The popup grows out of this point and shrinks back to it; without an icon background the
    // cell's own position serves.
    const engine::Vec3 at = IconBgImg ? IconBgImg->GetGameObject().GetTransform().Position()
                                      : GetGameObject().GetTransform().Position();
    // Taken before the popup opens, because after the level-up the manager no longer gives the old
    // value the roll starts from.
    const int oldDamage = EquipmentDataManager::Instance().GetOneWeaponDamage(Id(), -1);
    popup->Show(
        Id(),
        [self = engine::Ref<WeaponCell>(this), oldDamage] {
            if (self) {
                self->OnLevelUpDone(oldDamage);
            }
        },
        at);
}

void WeaponCell::OnLevelUpDone(int oldDamage) {
    RefreshView();
    if (LevelUpEffectObj) {
        // Switching it off first makes the effect activate again even if it is still on from the
        // previous level-up.
        LevelUpEffectObj->SetActive(false);
        LevelUpEffectObj->SetActive(true);
    }
    PopIcon();
    // Runs after RefreshView, which may have put the new attack on the label; the roll sets it
    // back to the old one in the same frame. A roll still running is replaced.
    StartRoll(oldDamage, EquipmentDataManager::Instance().GetOneWeaponDamage(Id(), -1));
    RefreshLevelUpTag();
}

// Each frame adds a twelfth of the rise and shows its whole part; the last frame shows the new value exactly.
void WeaponCell::StartRoll(int from, int to) {
    _isStartRoll = true;
    // The cast keeps the division fractional. From 100 to 118 the step is 1.5, so the frames show
    // 101, 103, 104 and so on up to 116, then 118; whole-number division would give a step of 1.
    _roll = {.value = static_cast<double>(from),
             .offset = static_cast<double>(to - from) / RollFrames,
             .target = to,
             .framesLeft = RollFrames};
    _damage = from;
    ShowAttack(from);
}

void WeaponCell::Update() {
    if (!_isStartRoll) {
        return;
    }
    --_roll.framesLeft;
    _roll.value += _roll.offset;
    // Taking the target on the last frame keeps rounding errors in the twelve additions from
    // leaving the label one short.
    _damage = _roll.framesLeft > 0 ? static_cast<int>(std::trunc(_roll.value)) : _roll.target;
    ShowAttack(_damage);
    if (_roll.framesLeft <= 0) {
        _isStartRoll = false;
    }
}
