/*
 * Draws one shield's cell from its catalogue row and save record, and answers its buttons. The
 * state is worked out afresh from the data managers at each call, so this code keeps no copy that
 * could go stale. Init must come first, since the other methods look the shield up by Id().
 */
#include "game/screens/ShieldCell.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentDataManager.h"
#include "game/screens/EquipmentUi.h"
#include "game/screens/EquipmentView.h"

namespace {

constexpr int RewardShield1 = 7;
constexpr int RewardShield2 = 8;

} // namespace

void ShieldCell::Init(int id) {
    InitCell(id);
    RefreshView();
}

bool ShieldCell::IsForSale(int id) {
    return id != RewardShield1 && id != RewardShield2;
}

const ShieldConfigData* ShieldCell::Config() const {
    return EquipmentDataManager::Instance().GetShieldConfigData(Id());
}

int ShieldCell::StateNow() const {
    const ShieldData* data = EquipmentDataManager::Instance().GetShieldData(Id());
    if (data == nullptr || !data->IsOwned()) {
        return Locked;
    }
    return DataManager::Instance().ShieldId() == Id() ? Equipped : Owned;
}

void ShieldCell::RefreshView() {
    const ShieldConfigData* config = Config();
    if (config == nullptr) {
        return;
    }
    const int state = StateNow();
    ShowState(state);
    // A locked shield shows either the lock or the buy button: 7 and 8 get the lock, the others
    // the button with its price.
    if (state == Locked) {
        const bool isForSale = IsForSale(Id());
        EquipmentUi::SetActive(LockBtnObj, !isForSale);
        if (BuyBtn) {
            BuyBtn->GetGameObject().SetActive(isForSale);
        }
        if (isForSale) {
            RefreshPriceButton(config->Gold);
        }
    }
    SetIcon("Shield", state == Locked ? "_2" : "_1");
    if (NameTxt) {
        NameTxt->SetText(config->Name);
    }
    if (DescTxt) {
        DescTxt->SetText(fmt::format("抵挡{}次伤害", config->BraveHits));
    }
    if (EffectTxt) {
        EffectTxt->SetText(config->Effect);
    }
}

void ShieldCell::OnClickBuy() {
    const ShieldConfigData* config = Config();
    // The cell may be out of date when tapped, for instance if the shield is owned by now; it is
    // then redrawn and nothing is bought.
    if (config == nullptr || StateNow() != Locked || !IsForSale(Id())) {
        RefreshView();
        EquipmentUi::PlayClick();
        return;
    }
    // The grant is a callback that holds this cell and reads Id() when it runs, so the cell must
    // still exist then.
    Purchase(config->Gold, "BuyShield", [this] { EquipmentDataManager::Instance().ShieldAddCount(Id(), 1); });
}

void ShieldCell::OnClickEquip() {
    const ShieldConfigData* config = Config();
    const ShieldData* data = EquipmentDataManager::Instance().GetShieldData(Id());
    if (config == nullptr || data == nullptr || !data->IsOwned()) {
        engine::Log::Warning("shield {} is not owned: not carried", Id());
        RefreshView();
        return;
    }
    // The new id is stored before the view is told, so a StateNow call made from there already
    // gives Equipped for this cell.
    DataManager::Instance().ChangeShield(Id());
    if (EquipmentView* view = EquipmentView::Instance()) {
        view->OnShieldEquipped(*this);
    }
    EquipmentView::LogItemEquip(config->Name);
}

void ShieldCell::OnClickEquipNo() {
    DataManager& data = DataManager::Instance();
    TakeOff(data.ShieldId(), [&data](int id) { data.ChangeShield(id); });
}
