/*
 * Works out a helmet cell's state, draws it, and handles buying, equipping and taking off.
 * StateNow derives the state on each call from ownership, the worn helmet and the enemy counters,
 * so drawing and buying judge the same current data. The buy and equip handlers check again before
 * acting, because the data may have changed since the cell was drawn.
 */
#include "game/screens/HelmetCell.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentDataManager.h"
#include "game/screens/EquipmentUi.h"
#include "game/screens/EquipmentView.h"

namespace {

constexpr int DailyGiftHelmet1 = 10;
constexpr int DailyGiftHelmet2 = 11;
constexpr int StarterGiftHelmet = 12;

} // namespace

void HelmetCell::Init(int id) {
    InitCell(id);
    RefreshView();
}

const HelmetConfigData* HelmetCell::Config() const {
    return EquipmentDataManager::Instance().GetHelmetConfigData(Id());
}

int HelmetCell::Counter(const HelmetConfigData& config) {
    const DataManager& data = DataManager::Instance();
    return config.ConditionType == HelmetConfigData::HeadshotCondition ? data.EnemyCountHeatshot()
                                                                       : data.EnemyCountDefeat();
}

int HelmetCell::StateNow() const {
    EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    const HelmetData* data = equipment.GetHelmetData(Id());
    const HelmetConfigData* config = Config();
    // An id without data or configuration reads as locked, so the buy handler refuses it.
    if (data == nullptr || config == nullptr) {
        return Locked;
    }
    if (data->IsOwned()) {
        return DataManager::Instance().HelmetId() == Id() ? Equipped : Owned;
    }
    // Reaching the count is enough: with a ConditionCount of 50, a counter of 49 gives Locked and
    // 50 gives ForSale. The gold helmet is left out, so no counter ever puts it on sale.
    if (Id() != GoldHelmetId && Counter(*config) >= config->ConditionCount) {
        return ForSale;
    }
    return Locked;
}

std::string HelmetCell::LockedText(const HelmetConfigData& config, int counter) {
    // Helmets that come from a gift pack or the daily reward name that source; the others fall
    // through to their progress, such as 12/50.
    switch (config.Id) {
    case GoldHelmetId:
        return "购买超级礼包获得\n<size=24>特殊效果：击杀敌人获得金币翻倍</size>";
    case DailyGiftHelmet1:
    case DailyGiftHelmet2:
        return "每日奖励中获得";
    case StarterGiftHelmet:
        return "购买孙悟空礼包获得";
    default:
        break;
    }
    if (config.ConditionType == HelmetConfigData::HeadshotCondition) {
        return fmt::format("累积{}/{}次爆头", counter, config.ConditionCount);
    }
    return fmt::format("击杀{}/{}个敌人", counter, config.ConditionCount);
}

std::string HelmetCell::ProtectText(const HelmetConfigData& config) {
    std::string text = fmt::format("抵挡{}次伤害", config.ProtectCount);
    if (config.Id == GoldHelmetId) {
        text += "\n击杀敌人获得金币翻倍";
    }
    return text;
}

void HelmetCell::RefreshView() {
    const HelmetConfigData* config = Config();
    if (config == nullptr) {
        return;
    }
    const int state = StateNow();
    ShowState(state);
    SetIcon("Helmet", state == Locked ? "_3" : state == ForSale ? "_2" : "_1");
    if (NameTxt) {
        NameTxt->SetText(config->Name);
    }
    if (DescTxt) {
        DescTxt->SetText(state == Locked ? LockedText(*config, Counter(*config)) : ProtectText(*config));
    }
    if (EffectTxt) {
        // Helmets put their effect in the description, so this label is emptied of any text it
        // held.
        EffectTxt->SetText("");
    }
    if (state == ForSale) {
        RefreshPriceButton(config->Gold);
    }
}

void HelmetCell::OnSeen() {
    EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    // The answer is kept before the stored tag changes below, so the badge drawn for this viewing
    // does not depend on that change.
    const bool isNew = equipment.IsShowNewTagHelmet(Id());
    ShowNewTag(isNew);
    if (isNew) {
        equipment.ChangeHelmetTag(Id(), 2);
    }
}

void HelmetCell::OnClickBuy() {
    const HelmetConfigData* config = Config();
    // If the helmet is no longer for sale, the cell is redrawn and no purchase is started.
    if (config == nullptr || StateNow() != ForSale) {
        RefreshView();
        EquipmentUi::PlayClick();
        return;
    }
    // Granting the helmet is handed over as a callback, leaving Purchase to decide whether and
    // when it runs.
    Purchase(config->Gold, "BuyHelmet", [this] { EquipmentDataManager::Instance().HelmetAddCount(Id(), 1); });
}

void HelmetCell::OnClickEquip() {
    const HelmetConfigData* config = Config();
    const HelmetData* data = EquipmentDataManager::Instance().GetHelmetData(Id());
    if (config == nullptr || data == nullptr || !data->IsOwned()) {
        engine::Log::Warning("helmet {} is not owned: not worn", Id());
        RefreshView();
        return;
    }
    DataManager::Instance().ChangeHelmet(Id());
    ShowNewTag(false);
    if (EquipmentView* view = EquipmentView::Instance()) {
        // The screen is told after the helmet has changed, so a running lesson moves on only once
        // it is worn.
        view->OnHelmetEquipped(*this);
    }
    EquipmentView::LogItemEquip(config->Name);
}

void HelmetCell::OnClickEquipNo() {
    DataManager& data = DataManager::Instance();
    // Capturing by reference is sound here because data refers to the shared manager and not to a
    // local copy.
    TakeOff(data.HelmetId(), [&data](int id) { data.ChangeHelmet(id); });
}
