/*
 * Runs the common part of an equipment cell. A button tap goes through TakeTap to an OnClick
 * handler that the concrete cell overrides, and such a handler can use Purchase or TakeOff, which
 * receive the item's own change as a callback. InitCell has to come first, because sprite names
 * and purchase reports are built from the id it stores. ShowState and RefreshPriceButton only
 * change what is displayed, so they have to be called again after the state or the gold changes.
 */
#include "game/screens/EquipmentCellBase.h"

#include <fmt/format.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/DataManager.h"
#include "game/screens/EquipmentUi.h"
#include "game/screens/EquipmentView.h"
#include "game/services/ResArchiveManager.h"
#include "game/services/StatsManager.h"

engine::Color EquipmentCellBase::StateColor(int state) {
    switch (state) {
    case Owned:
        return engine::Color::FromRgba(78, 108, 159, 255);
    case Equipped:
        return engine::Color::FromRgba(21, 192, 77, 255);
    // Locked, ForSale and any number outside the enum share this grey.
    default:
        return engine::Color::FromRgba(105, 105, 105, 255);
    }
}

void EquipmentCellBase::InitCell(int id) {
    _id = id;
    // The id may be set again, but the listeners are added only the first time, so they do not
    // pile up on the buttons.
    if (!_isBound) {
        _isBound = true;
        BindButtons();
    }
}

void EquipmentCellBase::BindButtons() {
    if (EquipBtn) {
        EquipBtn->AddListener([this] {
            // The three listeners share one _tap, so equip and buy touched in the same frame run
            // only the handler that comes first.
            if (TakeTap()) {
                OnClickEquip();
            }
        });
    }
    if (EquipNoBtn) {
        EquipNoBtn->AddListener([this] {
            if (TakeTap()) {
                OnClickEquipNo();
            }
        });
    }
    if (BuyBtn) {
        BuyBtn->AddListener([this] {
            if (TakeTap()) {
                OnClickBuy();
            }
        });
    }
}

bool EquipmentCellBase::TakeTap() {
    return _tap.Take();
}

void EquipmentCellBase::ShowState(int state) {
    _state = state;
    if (BgImg) {
        BgImg->SetColor(StateColor(state));
    }
    // A cell for sale borrows the locked frame: state 4 shows FrameObj1, while the lock button,
    // tested against the state itself, stays hidden and the buy button appears.
    const int frame = state == ForSale ? Locked : state;
    EquipmentUi::SetActive(FrameObj1, frame == Locked);
    EquipmentUi::SetActive(FrameObj2, frame == Owned);
    EquipmentUi::SetActive(FrameObj3, frame == Equipped);
    EquipmentUi::SetActive(LockBtnObj, state == Locked);
    if (BuyBtn) {
        BuyBtn->GetGameObject().SetActive(state == ForSale);
    }
    if (EquipBtn) {
        EquipBtn->GetGameObject().SetActive(state == Owned);
    }
    if (EquipNoBtn) {
        EquipNoBtn->GetGameObject().SetActive(state == Equipped);
    }
    EquipmentUi::SetActive(EquipedObj, state == Equipped);
}

void EquipmentCellBase::RefreshPriceButton(int price) {
    // Gold equal to the price is enough: with 500 gold a price of 500 can be paid and 501 is
    // greyed.
    const bool isEnough = DataManager::Instance().Gold() >= price;
    if (BuyBtn) {
        BuyBtn->SetInteractable(isEnough);
    }
    if (BuyPriceTxt) {
        BuyPriceTxt->SetText(fmt::format("{}", price));
        BuyPriceTxt->SetColor(isEnough ? engine::Color{1, 1, 1, 1} : PriceShortColor);
    }
    EquipmentUi::SetActive(BuyCoinObj, isEnough);
    EquipmentUi::SetActive(BuyCoinGreyObj, !isEnough);
}

void EquipmentCellBase::PopIcon() {
    if (!IconImg) {
        return;
    }
    engine::GameObject* icon = &IconImg->GetGameObject();
    // A pop still running is stopped and the scale reset, so quick repeats start from normal size.
    // The icon grows to 1.3 and returns to 1, 0.34 seconds in all.
    engine::Tweens::Kill(icon);
    icon->GetTransform().SetLocalScale({1, 1, 1});
    engine::Tweens::DoScale(icon, IconPopScale, IconPopSeconds)
        .OnComplete([target = engine::Ref<engine::GameObject>(icon)] {
            // The icon may be gone when the growing ends, so the callback tests a Ref instead of
            // keeping the raw pointer.
            if (target) {
                engine::Tweens::DoScale(target.Get(), 1, IconPopSeconds);
            }
        });
}

void EquipmentCellBase::ShowNewTag(bool isShow) {
    EquipmentUi::SetActive(NewTagObj, isShow);
}

std::shared_ptr<const engine::VectorSprite> EquipmentCellBase::Sprite(const std::string& kind,
                                                                      const std::string& suffix) {
    const std::string key = kind + suffix;
    auto found = _sprites.find(key);
    if (found != _sprites.end()) {
        return found->second;
    }
    std::shared_ptr<const engine::VectorSprite> sprite;
    if (ResArchiveManager* archive = ResArchiveManager::Instance()) {
        sprite = archive->GetSprite(kind, fmt::format("{}{}", _id, suffix));
    }
    // A null result is stored too, so this cell does not ask again for a sprite that was not
    // found.
    _sprites.emplace(key, sprite);
    return sprite;
}

void EquipmentCellBase::SetIcon(const std::string& kind, const std::string& suffix) {
    if (IconImg) {
        IconImg->SetSprite(Sprite(kind, suffix));
    }
}

void EquipmentCellBase::Purchase(int price, const char* contentType, const std::function<void()>& grant) {
    DataManager& data = DataManager::Instance();
    // The gold is read anew at the tap, since it may have changed after the button was last drawn.
    if (data.Gold() < price) {
        RefreshPriceButton(price);
        EquipmentUi::PlayClick();
        return;
    }
    data.ChangeGold(-price);
    // Payment and grant both precede the refresh, so that it can draw the remaining gold and the
    // new ownership.
    grant();
    EquipmentView::RefreshGoldOrCell(*this);
    PopIcon();
    EquipmentUi::PlayAudio(AudioPlayType::Buy);
    StatsManager::Instance().LogEventAttrib("af_spent_credits", {{"af_price", std::to_string(price)},
                                                                 {"af_content_type", contentType},
                                                                 {"af_content_id", std::to_string(_id)}});
}

void EquipmentCellBase::TakeOff(int equippedId, const std::function<void(int)>& change) {
    EquipmentUi::PlayClick();
    // A mismatch means the button showed an outdated state; the cell is redrawn and the item
    // really equipped stays on.
    if (equippedId != _id) {
        RefreshView();
        return;
    }
    change(0);
}
