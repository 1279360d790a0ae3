#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/screens/OncePerFrame.h"

namespace engine {
class Button;
class Image;
class Label;
class VectorSprite;
} // namespace engine

// What the three equipment cells share: the state a cell shows (locked, owned, equipped, for sale) with its
// background colour, icon frame and buttons, the price button, the "new" badge, the icon's pop and the
// sprites fetched once. A cell's handlers run at most once per frame, so a double tap acts once.
class EquipmentCellBase : public engine::Component {
public:
    enum State { Locked = 1, Owned = 2, Equipped = 3, ForSale = 4 };

    static constexpr int StateCount = 3;
    static constexpr float IconPopScale = 1.3f;
    static constexpr double IconPopSeconds = 0.17;

    static engine::Color StateColor(int state);
    // The price text while the gold does not reach the price.
    static constexpr engine::Color PriceShortColor = engine::Color::FromRgba(193, 193, 193, 255);

    // Elements set on the cell's template; the buttons are optional by kind (weapons have no buy or
    // unequip button, helmets and shields no equipped mark).
    engine::Ref<engine::Image> BgImg;
    engine::Ref<engine::Image> IconBgImg;
    engine::Ref<engine::Image> IconImg;
    // One icon frame per state 1 to 3 (state 4 uses the first).
    engine::Ref<engine::GameObject> FrameObj1, FrameObj2, FrameObj3;
    engine::Ref<engine::Label> NameTxt;
    engine::Ref<engine::Label> DescTxt;
    engine::Ref<engine::Label> EffectTxt;
    engine::Ref<engine::GameObject> LockBtnObj;
    engine::Ref<engine::Button> BuyBtn;
    engine::Ref<engine::Label> BuyPriceTxt;
    engine::Ref<engine::GameObject> BuyCoinObj, BuyCoinGreyObj;
    engine::Ref<engine::Button> EquipBtn;
    engine::Ref<engine::Button> EquipNoBtn;
    engine::Ref<engine::GameObject> EquipedObj;
    engine::Ref<engine::GameObject> NewTagObj;

    int Id() const { return _id; }
    int CurrentState() const { return _state; }
    // Set once the cell has come into view with its mark; cleared when the list is shown again.
    bool IsLooked() const { return _isLooked; }
    void SetIsLooked(bool isLooked) { _isLooked = isLooked; }
    void ResetSome() { _isLooked = false; }

    virtual void RefreshView() = 0;

protected:
    // Takes the id and binds the buttons, once, when the list makes the cell (its tab may still be hidden).
    void InitCell(int id);
    virtual void BindButtons();
    // Background, icon frame and which of the lock, buy, equip, unequip and equipped elements show.
    void ShowState(int state);
    // Interactable with white text and the coin while the gold reaches the price; greyed otherwise.
    void RefreshPriceButton(int price);
    void PopIcon();
    void ShowNewTag(bool isShow);
    // The sprite "<kind><id><suffix>" from the registry, fetched once.
    std::shared_ptr<const engine::VectorSprite> Sprite(const std::string& kind, const std::string& suffix);
    void SetIcon(const std::string& kind, const std::string& suffix);
    // False for a second tap in the frame in which this cell already acted.
    bool TakeTap();
    // A purchase the cell's own rule allows: without the gold only the price button changes; with it the
    // gold is paid, grant gives the item, the screen refreshes, the icon pops and the purchase is reported
    // as contentType.
    void Purchase(int price, const char* contentType, const std::function<void()>& grant);
    // The unequip button: only while this item is the one equipped (equippedId) is change(0) called.
    void TakeOff(int equippedId, const std::function<void(int)>& change);

    virtual void OnClickEquip() {}
    virtual void OnClickEquipNo() {}
    virtual void OnClickBuy() {}

private:
    int _id = 0;
    int _state = 0;
    bool _isLooked = false;
    bool _isBound = false;
    OncePerFrame _tap;
    std::map<std::string, std::shared_ptr<const engine::VectorSprite>> _sprites;
};
