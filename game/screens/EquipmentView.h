#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/core/Vector.h"
#include "game/screens/OncePerFrame.h"

#include "engine/ui/Button.h"

namespace engine {
class Label;
class RectTransform;
} // namespace engine

class EquipmentCellBase;
class GiftView;
class HelmetCell;
class HelmetView;
class ShieldCell;
class ShieldView;
class WeaponView;

// The equipment screen: a panel that slides in from the right with four tabs (helmets, weapons, shields and
// the gift packs), the gold, the tab badges for new items and affordable level-ups, and the lessons that
// point at an equip button. It listens to the progress store and the catalogue, so every cell follows the
// equipment, the gold and the level-ups however they change.
class EquipmentView : public engine::SceneInstance<EquipmentView>, public engine::Component {
public:
    enum Tab { HelmetTabIndex = 0, WeaponTabIndex = 1, ShieldTabIndex = 2, GiftTabIndex = 3, TabCount = 4 };
    // Who opened the screen.
    enum From { FromStart = 0, FromBattle = 1, FromGuide = 2 };

    static constexpr double SlideSeconds = 0.5;
    static constexpr double CloseGrowSeconds = 0.1;
    static constexpr float CloseGrowScale = 1.2f;
    // The panel's local x, from the screen's right edge, shown and hidden.
    static constexpr float ShownOffset = -860;
    static constexpr float HiddenOffset = 130;
    // The level whose success panel sends the player here to take up the other hero's weapon.
    static constexpr int WeaponGuideLevel = 3;
    // The hand points at the button it shows from its left.
    static constexpr engine::Vec2 GuideHandOffset{-170, 0};

    // Elements set on the view's template.
    engine::Ref<engine::GameObject> ContentTrans;
    engine::Ref<HelmetView> HelmetTab;
    engine::Ref<WeaponView> WeaponTab;
    engine::Ref<ShieldView> ShieldTab;
    engine::Ref<GiftView> GiftTab;
    engine::Ref<engine::Label> GoldTxt;
    std::vector<engine::Ref<engine::GameObject>> ToggleSelectObjArray;
    std::vector<engine::Ref<engine::GameObject>> ToggleUnSelectObjArray;
    std::vector<engine::Ref<engine::Button>> ToggleBtnArray;
    engine::Ref<engine::GameObject> WeaponTagLevelUpObj, WeaponTagNewObj, HelmetTagNewObj;
    engine::Ref<engine::GameObject> CloseBtnTrans;
    engine::Ref<engine::GameObject> GuideObj, GuideObj2;
    engine::Ref<engine::GameObject> SkinBtnObj;

    void Show(int fromView);
    void Hide();
    bool IsShow() const { return _isShow; }
    int FromView() const { return _fromView; }
    void OnToggleClick(int index);
    int SelectedTab() const { return _selectedTab; }
    void RefreshGold();
    void RefreshWeaponView();
    void RefreshHelmetView();
    void RefreshShieldView();
    void OnClickChangeSkin();

    // The weapon lesson ends when its weapon is equipped: the guide goes and the button returns to its cell.
    void JudgeHideGuide();
    void OnHelmetEquipped(HelmetCell& cell);
    void OnShieldEquipped(ShieldCell& cell);
    void GuideEquipHelmetShieldHelmetEnd();
    void GuideEquipHelmetShieldShieldEnd();
    // The button the guide has lifted above its mask; null while none is.
    engine::Button* GuidedButton() const { return _liftedButton.Get(); }
    bool IsGuideShown() const;

    // After a purchase: the whole screen when it exists, else the cell alone.
    static void RefreshGoldOrCell(EquipmentCellBase& cell);
    // The equip hook of every cell.
    static void LogItemEquip(const std::string& itemName);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BindButtons();
    // Builds the lists once, on the first frame or at the first Show if that comes sooner.
    void Build();
    void SelectTab(int index);
    void RefreshTags();
    void OnSlideInDone();
    void OnSlideOutDone();
    float PanelX(float offset) const;
    void ShowWeaponGuide();
    void ShowHelmetGuide();
    void PointGuideAt(engine::Button& button);
    void LiftAboveGuide(engine::Button& button);
    void PutLiftedBack();
    void ShowGuide(bool isShow);

    engine::Subscription _weaponChanged;
    engine::Subscription _helmetChanged;
    engine::Subscription _shieldChanged;
    engine::Subscription _levelUpTried;
    engine::Subscription _goldChanged;
    bool _isShow = false;
    bool _isBuilt = false;
    int _fromView = FromStart;
    int _selectedTab = WeaponTabIndex;
    OncePerFrame _closeTap;

    // Where the lifted button came from, to put it back as it was.
    engine::Ref<engine::Button> _liftedButton;
    engine::Ref<engine::GameObject> _liftedParent;
    engine::Vec2 _liftedAnchorMin, _liftedAnchorMax, _liftedPivot, _liftedPosition, _liftedSize;
};
