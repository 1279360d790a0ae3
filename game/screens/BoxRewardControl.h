#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class WorldText;
} // namespace engine

class BoxRewardAnimator;
class BoxRewardIcon;

// The full-screen reward box: a chest opens, the weapons of the list fly out one by one and line up in rows
// of ten at the bottom, and the player takes them, or first doubles them for a rewarded advertisement. The
// pieces are granted by the caller; the box grants only the doubled copies. It is drawn in the world over
// the battlefield and takes the pointer itself, by what lies under it.
class BoxRewardControl : public engine::SceneInstance<BoxRewardControl>, public engine::Component {
public:
    static constexpr const char* DownCellTemplate = "BoxRewardDownCell";

    // From the template. Everything shown, and the collider that blocks touches to the scene below.
    engine::Ref<engine::GameObject> ContentObj;
    engine::Ref<engine::Collider2D> Collider2D;
    // The chest, normal and better, and its opening.
    engine::Ref<engine::SpriteRenderer> BoxSr1, BoxSr2, BoxBetterSr1, BoxBetterSr2;
    engine::Ref<BoxRewardAnimator> BoxAnim;
    // The flying weapon, and the parent of the landed icons (made from DownCellTemplate).
    engine::Ref<engine::GameObject> CellObj;
    engine::Ref<engine::SpriteRenderer> CellIcon;
    engine::Ref<BoxRewardAnimator> CellAnim;
    engine::Ref<engine::GameObject> CellDownParent;
    // The take and double buttons; the double button's touch area is tagged "BoxRewardDouble".
    engine::Ref<engine::GameObject> BtnObj, OneBtnTrans, DoubleBtnObj, DoubleBtnCoverObj;
    engine::Ref<engine::Collider2D> DoubleBtnBc2D;
    engine::Ref<BoxRewardAnimator> DoubleBtnAnim;
    // The first boss's hint.
    engine::Ref<engine::GameObject> TipObj;
    engine::Ref<engine::SpriteRenderer> TipSr1, TipSr2;
    engine::Ref<engine::WorldText> TipTxt1, TipTxt2;

    // Starts presenting idList (granted already; an id may come twice). isBoss: the box ends a boss level,
    // which its take then wins.
    void Show(std::vector<int> idList, bool isBoss, bool isBetter);

    // Animation events: the chest is open; the flying weapon is over the row; it has landed.
    void OpenAnimEnd();
    void PlayAnimMiddle();
    void PlayAnimEnd();

    bool IsShown() const;
    // A tap now takes the reward.
    bool IsPlayEnd() const { return _isPlayEnd; }
    bool IsUseDouble() const { return _isUseDouble; }
    // A rewarded advertisement for the double runs; the box ignores the pointer meanwhile.
    bool IsAdPending() const { return _isAdPending; }
    bool IsTipShown() const;
    const std::vector<int>& IdList() const { return _idList; }
    // The landed icons that show (reused icons keep their place in the list, not their landing order).
    std::vector<BoxRewardIcon*> ShownIcons() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowCell();
    BoxRewardIcon* TakeDownCell();
    void ShiftShownIconsLeft();
    void Landed();
    void ShowButtons();
    void ShowTip();
    void HideTip();
    void Double();
    void DoubleResult(int showSerial, bool isRewarded);
    void Take();
    void Close();
    void ShowBoxLook(bool isBetter);

    std::vector<int> _idList;
    std::size_t _index = 0;
    bool _isBoss = false;
    bool _isPlayEnd = false;
    bool _isUseDouble = false;
    bool _isAdPending = false;
    bool _isTipHiding = false;
    // Counts the shows, so that an advertisement's result reaches only the show that asked for it.
    int _showSerial = 0;
    std::vector<engine::Ref<BoxRewardIcon>> _cellDownList;
    float _defaultPosX = 0;
    engine::Color _zeroColor{1, 1, 1, 0};
};
