/*
 * Shows a list of weapons one by one out of a chest, then lets the player double them for an
 * advertisement or take them. Show resets the state and plays the chest; OpenAnimEnd starts the
 * first flight. Each flight calls PlayAnimMiddle, which puts an icon in the row, and PlayAnimEnd,
 * which sends the next weapon or brings up the hint or the buttons. _index is the weapon in flight
 * and stays on the last one, so a doubled list goes on from there. _isPlayEnd decides whether a
 * tap may take the reward.
 */
#include "game/screens/BoxRewardControl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"
#include "game/battle/GameControl.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentDataManager.h"
#include "game/data/EquipmentResManager.h"
#include "game/data/StatsDataManager.h"
#include "game/roles/Tags.h"
#include "game/screens/BoxRewardAnimator.h"
#include "game/screens/BoxRewardIcon.h"
#include "game/screens/UIManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/ResArchiveManager.h"
#include "game/services/StatsManager.h"

using engine::GameObject;
using engine::Tweens;
using engine::Vec3;

namespace {

constexpr const char* PlayEndInvoke = "PlayEnd";
// Landed icons: the first row grows from the centre, the later rows start at the left.
constexpr int RowLength = 10;
constexpr float IconSpacing = 100;
constexpr float RowHeight = 100;
// Ten icons 100 apart span 900 units, so a full row runs from -450 to 450 about the centre.
constexpr float RowLeftX = -450;
constexpr double IconShiftSeconds = 0.2;
// A tap may take the reward this long after the last weapon landed.
constexpr double PlayEndDelay = 3.0;
constexpr double PlayEndDelayAfterDouble = 0.5;
constexpr double TakeButtonDelay = 3.0;
constexpr double TipFadeSeconds = 0.2;
constexpr float TouchRadius = 25;
// The first boss box comes at this level, and its reward box explains the pieces first.
constexpr int TipLevel = 2;

void SetActive(const engine::Ref<GameObject>& object, bool isActive) {
    if (object) {
        object->SetActive(isActive);
    }
}

void PlayClick() {
    if (AudioManager::Instance() != nullptr) {
        AudioManager::Instance()->PlayAudio(AudioPlayType::Click);
    }
}

void ShowAllCover(bool isShow) {
    if (UIManager::Instance() != nullptr) {
        UIManager::Instance()->ShowOrHideAllCover(isShow);
    }
}

void EnableCollider(const engine::Ref<engine::Collider2D>& collider, bool isEnabled) {
    if (collider) {
        collider->SetEnabled(isEnabled);
    }
}

template <engine::FadeableComponent T> void Fade(const engine::Ref<T>& part, float to, double delay) {
    if (part) {
        Tweens::DoFade(part.Get(), to, TipFadeSeconds).SetDelay(delay);
    }
}

template <engine::FadeableComponent T> void Clear(const engine::Ref<T>& part, engine::Color zeroColor) {
    if (part) {
        // A fade still running would write over the colour set next.
        Tweens::Kill(part.Get());
        part->SetColor(zeroColor);
    }
}

} // namespace

void BoxRewardControl::Awake() {
    RegisterInstance();
    SetActive(ContentObj, false);
    EnableCollider(Collider2D, false);
    if (OneBtnTrans) {
        // ShowButtons moves the take button to the middle once doubling is used, so its place
        // beside the double button is remembered here.
        _defaultPosX = OneBtnTrans->GetTransform().LocalPosition().x;
    }
}

void BoxRewardControl::OnDestroy() {
    UnregisterInstance();
}

bool BoxRewardControl::IsShown() const {
    return ContentObj && ContentObj->ActiveSelf();
}

bool BoxRewardControl::IsTipShown() const {
    return TipObj && TipObj->ActiveSelf();
}

std::vector<BoxRewardIcon*> BoxRewardControl::ShownIcons() const {
    std::vector<BoxRewardIcon*> shown;
    // Hidden icons stay in the list for reuse, so only the active ones make up the row.
    for (const auto& icon : _cellDownList) {
        if (icon && icon->GetGameObject().ActiveSelf()) {
            shown.push_back(icon.Get());
        }
    }
    return shown;
}

void BoxRewardControl::Show(std::vector<int> idList, bool isBoss, bool isBetter) {
    // A timer of the show before would make this one closable before its weapons have landed, or bring its
    // buttons in under the hint.
    CancelInvoke();
    // A result still due for an earlier show carries the old number, and DoubleResult drops it.
    ++_showSerial;
    _isAdPending = false;
    // Set before the empty check because Close reads it: a boss box with nothing to show still has
    // to report success.
    _isBoss = isBoss;
    if (idList.empty()) {
        engine::Log::Warning("reward box: nothing to show");
        Close();
        return;
    }
    ShowBoxLook(isBetter);
    _idList = std::move(idList);
    SetActive(ContentObj, true);
    EnableCollider(Collider2D, true);
    SetActive(CellObj, false);
    for (const auto& icon : _cellDownList) {
        if (icon) {
            // A shift still running would pull the icon away from its new place when it is used
            // again.
            Tweens::Kill(&icon->GetGameObject());
            icon->GetGameObject().SetActive(false);
        }
    }
    _isPlayEnd = false;
    _index = 0;
    _isUseDouble = false;
    _isTipHiding = false;
    ShowAllCover(true);
    SetActive(BtnObj, false);
    SetActive(TipObj, false);
    if (BoxAnim) {
        BoxAnim->Play("Open");
    }
}

void BoxRewardControl::ShowBoxLook(bool isBetter) {
    for (const auto* sprite : {&BoxSr1, &BoxSr2}) {
        if (*sprite) {
            (*sprite)->SetEnabled(!isBetter);
        }
    }
    for (const auto* sprite : {&BoxBetterSr1, &BoxBetterSr2}) {
        if (*sprite) {
            (*sprite)->SetEnabled(isBetter);
        }
    }
}

void BoxRewardControl::OpenAnimEnd() {
    ShowCell();
}

// The weapon now due flies out of the chest.
void BoxRewardControl::ShowCell() {
    if (CellIcon) {
        // _index is in range here: Show turns an empty list away, and Landed moves on only while
        // another entry follows.
        CellIcon->SetSprite(EquipmentResManager::Instance().GetWeaponIcon(_idList[_index]));
    }
    SetActive(CellObj, true);
    if (CellAnim) {
        CellAnim->Play("Fly");
    }
}

void BoxRewardControl::PlayAnimMiddle() {
    BoxRewardIcon* icon = TakeDownCell();
    if (icon == nullptr) {
        return;
    }
    icon->SetIcon(_idList[_index]);
    GameObject& object = icon->GetGameObject();
    object.SetActive(true);
    const int index = static_cast<int>(_index);
    // In the first row, index 2 lands at 100 after the two before it have shifted to -100 and 0.
    // In later rows the column is fixed: index 12 lands at 2 * 100 - 450 = -250, one row down.
    const Vec3 at = index < RowLength ? Vec3{IconSpacing / 2 * static_cast<float>(index), 0, 0}
                                      : Vec3{static_cast<float>(index % RowLength) * IconSpacing + RowLeftX,
                                             -RowHeight * static_cast<float>(index / RowLength), 0};
    object.GetTransform().SetLocalPosition(at);
}

// A hidden icon from an earlier show if there is one, else a new one.
BoxRewardIcon* BoxRewardControl::TakeDownCell() {
    for (auto it = _cellDownList.rbegin(); it != _cellDownList.rend(); ++it) {
        if (*it && !(*it)->GetGameObject().ActiveSelf()) {
            return it->Get();
        }
    }
    if (ResArchiveManager::Instance() == nullptr) {
        return nullptr;
    }
    GameObject* made =
        ResArchiveManager::Instance()->InstantiateTemplate(DownCellTemplate, CellDownParent.Get());
    auto* icon = made != nullptr ? made->GetComponent<BoxRewardIcon>() : nullptr;
    if (icon == nullptr) {
        engine::Log::Error("reward box: the template {} has no BoxRewardIcon", DownCellTemplate);
        return nullptr;
    }
    made->SetName("DownCell" + std::to_string(_cellDownList.size()));
    _cellDownList.emplace_back(icon);
    return icon;
}

void BoxRewardControl::PlayAnimEnd() {
    Landed();
}

void BoxRewardControl::Landed() {
    // Also reached from DoubleResult. Two weapons leave _index at 1; doubled to four entries, 2 <
    // 4 holds and the flights go on with the first copy at index 2.
    if (_index + 1 < _idList.size()) {
        ++_index;
        SetActive(CellObj, false);
        ShowCell();
        // Index 10 starts the second row, and the full first row must then stay where it is.
        if (_index < RowLength) {
            ShiftShownIconsLeft();
        }
        return;
    }
    engine::Log::Info("播放完毕");
    Invoke(PlayEndInvoke, _isUseDouble ? PlayEndDelayAfterDouble : PlayEndDelay,
           [this] { _isPlayEnd = true; });
    // This point is reached again after a doubling, and the hint must not come up twice.
    if (_isBoss && DataManager::Instance().Level() == TipLevel && !_isUseDouble) {
        ShowTip();
    } else {
        ShowButtons();
    }
}

// The first row stays centred as it fills.
void BoxRewardControl::ShiftShownIconsLeft() {
    for (BoxRewardIcon* icon : ShownIcons()) {
        GameObject& object = icon->GetGameObject();
        Tweens::Kill(&object, true);
        // The target counts from where the icon stands now, so an earlier shift must not be left
        // half-way. A shift takes 0.2 s, well within the 1.3 s of a flight.
        Tweens::DoLocalMove(&object, object.GetTransform().LocalPosition() - Vec3{IconSpacing / 2, 0, 0},
                            IconShiftSeconds);
    }
}

void BoxRewardControl::ShowButtons() {
    SetActive(BtnObj, true);
    GameObject* take = OneBtnTrans.Get();
    if (take == nullptr) {
        return;
    }
    Tweens::Kill(take);
    take->GetTransform().SetLocalScale(Vec3{0, 0, 0});
    SetActive(DoubleBtnObj, !_isUseDouble);
    const double grow = _isUseDouble ? 0.1 : 0.3;
    take->GetTransform().SetLocalPosition(Vec3{_isUseDouble ? 0 : _defaultPosX, 0, 0});
    // The callback runs after the growth, when the button may be gone, so it holds a Ref that it
    // can test.
    engine::Ref<GameObject> target(take);
    // Before a doubling the button waits 3 s, the same as PlayEndDelay, so without a hint it
    // starts to grow about when a tap begins to count. Afterwards it grows at once.
    Tweens::DoScale(take, 1.2f, grow).SetDelay(_isUseDouble ? 0 : TakeButtonDelay).OnComplete([target, grow] {
        if (target) {
            Tweens::DoScale(target.Get(), 1, grow);
        }
    });
}

void BoxRewardControl::ShowTip() {
    SetActive(TipObj, true);
    Clear(TipSr1, _zeroColor);
    Clear(TipTxt1, _zeroColor);
    Clear(TipSr2, _zeroColor);
    Clear(TipTxt2, _zeroColor);
    Fade(TipSr1, 1, 0);
    Fade(TipTxt1, 1, 0);
    // The second pair waits out the first pair's fade.
    Fade(TipSr2, 1, TipFadeSeconds);
    Fade(TipTxt2, 1, TipFadeSeconds);
}

void BoxRewardControl::HideTip() {
    // The hint object stays active while it fades; this flag keeps a further tap from starting the
    // fade and its timer again.
    _isTipHiding = true;
    Fade(TipSr1, 0, 0);
    Fade(TipTxt1, 0, 0);
    Fade(TipSr2, 0, 0);
    Fade(TipTxt2, 0, 0);
    Invoke("HideTip", TipFadeSeconds, [this] {
        _isTipHiding = false;
        SetActive(TipObj, false);
        ShowButtons();
    });
}

void BoxRewardControl::Update() {
    // While the advertisement runs nothing here answers, so a second tap cannot double again.
    if (!IsShown() || _isAdPending) {
        return;
    }
    SetActive(DoubleBtnCoverObj, false);
    EnableCollider(DoubleBtnBc2D, true);
    if (DoubleBtnAnim) {
        DoubleBtnAnim->SetEnabled(true);
    }
    if (!engine::Input::GetPointerDown()) {
        return;
    }
    if (IsTipShown()) {
        if (!_isTipHiding) {
            HideTip();
        }
        return;
    }
    const Vec3 world = engine::Input::GetPointerWorldPosition();
    // The circle lets a tap just beside the double button count for it. A tap anywhere else means
    // taking the reward.
    const auto touched = engine::Physics2D::OverlapCircleAll({world.x, world.y}, TouchRadius);
    const bool onDouble = std::any_of(touched.begin(), touched.end(), [](const engine::Collider2D* collider) {
        return collider->CompareTag(Tags::BoxRewardDouble);
    });
    if (onDouble) {
        Double();
    } else {
        Take();
    }
}

void BoxRewardControl::Double() {
    // Update switches this on again each frame once no advertisement is pending, so no other step
    // restores it.
    EnableCollider(DoubleBtnBc2D, false);
    _isPlayEnd = false;
    // The timer set in Landed could otherwise fire during the doubled flights, and a tap could
    // then close the box before they have landed.
    CancelInvoke(PlayEndInvoke);
    PlayClick();
    // Set before the request: should the result come during the call itself, DoubleResult would
    // otherwise drop it.
    _isAdPending = true;
    AdsManager::Instance().ShowRewardedInterstitial(
        [self = engine::Ref<BoxRewardControl>(this), serial = _showSerial](bool isRewarded) {
            if (self) {
                self->DoubleResult(serial, isRewarded);
            }
        },
        "WeaponBoxDouble");
}

// Reached once per request; a result for another show or after the first is logged and dropped.
void BoxRewardControl::DoubleResult(int showSerial, bool isRewarded) {
    if (!_isAdPending || showSerial != _showSerial) {
        engine::Log::Warning("reward box: a late advertisement result is ignored");
        return;
    }
    _isAdPending = false;
    if (!isRewarded) {
        // The buttons are still up and the timer was cancelled, so taking is allowed again at
        // once.
        _isPlayEnd = true;
        return;
    }
    SetActive(BtnObj, false);
    _isUseDouble = true;
    // Comes before the list is doubled, so each entry is added once more and not twice.
    EquipmentDataManager::Instance().WeaponAddCount(_idList, 1);
    // Read once, because the list grows in the loop: {3, 7} becomes {3, 7, 3, 7}.
    const std::size_t count = _idList.size();
    for (std::size_t i = 0; i < count; ++i) {
        _idList.push_back(_idList[i]);
    }
    if (_isBoss) {
        StatsDataManager& stats = StatsDataManager::Instance();
        stats.ItemIsRewarded = true;
        stats.ItemName = stats.ItemName + "," + stats.ItemName;
    }
    StatsManager::Instance().LogEvent("AdsShowRewardedBoxRewardDouble");
    // Needs _isUseDouble and the longer list, both set above: it starts the flights of the copies
    // and later picks the short delay.
    Landed();
}

void BoxRewardControl::Take() {
    if (!_isPlayEnd) {
        return;
    }
    Close();
    PlayClick();
}

void BoxRewardControl::Close() {
    // Show also comes here with an empty list, so this must work for a box that was never opened.
    // It stops the hint's timer as well, which would bring up the buttons.
    CancelInvoke();
    _isPlayEnd = false;
    SetActive(ContentObj, false);
    EnableCollider(Collider2D, false);
    ShowAllCover(false);
    if (_isBoss) {
        if (GameControl::Instance() != nullptr) {
            GameControl::Instance()->Success();
        }
        AdsManager::Instance().ShowInterstitial();
    }
}
