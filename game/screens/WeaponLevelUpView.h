#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/core/Vector.h"
#include "game/screens/OncePerFrame.h"

namespace engine {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace engine

struct WeaponData;

// The popup that shows a weapon's next level and levels it up for pieces and gold. It grows out of the
// weapon's icon and shrinks back into it.
class WeaponLevelUpView : public engine::SceneInstance<WeaponLevelUpView>, public engine::Component {
public:
    static constexpr double MoveSeconds = 0.1;
    // Where the panel stands while open: the screen's middle column, this high.
    static constexpr float OpenHeight = 112;
    static constexpr engine::Color IncreaseColor{1, 0, 0, 1};

    engine::Ref<engine::GameObject> PanelTrans;
    engine::Ref<engine::Image> IconImg;
    engine::Ref<engine::Image> IconBgImg;
    engine::Ref<engine::Label> NameTxt;
    engine::Ref<engine::Label> LevelTxt;
    engine::Ref<engine::Label> AttackTxt;
    engine::Ref<engine::Label> EffectTxt;
    engine::Ref<engine::Label> PieceTxt;
    engine::Ref<engine::RectTransform> PieceBarTrans;
    engine::Ref<engine::GameObject> PriceObj;
    engine::Ref<engine::Label> PriceTxt;
    engine::Ref<engine::Label> HintTxt;
    engine::Ref<engine::Button> LevelUpBtn;
    engine::Ref<engine::Button> CloseBtn;

    void Show(int weaponId, std::function<void()> callback, engine::Vec3 worldPosition);
    void Hide();
    // Levels the shown weapon up when everything allows it; the popup then shows the new state.
    void OnClickLevelUp();
    bool IsShowing() const { return _isShowing; }
    int WeaponId() const { return _weaponId; }

    // Owned, below the top level, a weapon with levels, enough pieces and enough gold.
    static bool CanLevelUp(const WeaponData& data);

    void Awake() override;
    void OnDestroy() override;

private:
    void Fill();
    void FillMaxLevel(const WeaponData& data);
    void FillNextLevel(const WeaponData& data);
    void SetBar(float fraction);

    std::function<void()> _callback;
    engine::Vec3 _openedAt;
    float _barFullWidth = 0;
    int _weaponId = 0;
    bool _isShowing = false;
    OncePerFrame _levelUpTap;
};
