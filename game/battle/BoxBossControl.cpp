/*
 * Runs the boss box from its pop-in to its single opening. Show places and animates it, and
 * _isCanOpen turns true only when the scaling ends; a tap found by Update or a weapon reported by
 * OnTriggerEnter then leads to Open. That grants the pieces, hands their ids to BoxRewardPresenter
 * and hides the box. _isCanOpen is the one gate for both ways in, and Show resets the state, so
 * the same object can serve again.
 */
#include "game/battle/BoxBossControl.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BoxRewardPresenter.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentDataManager.h"
#include "game/data/StatsDataManager.h"
#include "game/roles/Tags.h"
#include "game/services/AdjustScreenControl.h"
#include "game/services/AudioManager.h"
#include "game/services/JudgeClickUI.h"

using engine::Vec3;

namespace {

// A finger is a point; the box's own collider decides.
constexpr float PointerRadius = 1;

} // namespace

int BoxBossControl::PieceCount(int level) {
    // Whole-number division makes the steps: level 49 gives 199 / 100 = 1 and level 50 gives 2.
    // Level 250 would give 4 and is held at MaxPieces.
    return std::min(MaxPieces, (level + 150) / 100);
}

void BoxBossControl::Show(Vec3 pos, bool isBetter) {
    engine::GameObject& box = GetGameObject();
    box.SetActive(true);
    engine::Tweens::Kill(&box);
    _isCanOpen = false;
    _isPressed = false;
    _isBetter = isBetter;

    Vec3 at = pos;
    at.x = std::min(pos.x, AdjustScreenControl::TrueWidth() / 2 - RightMargin);
    at.y = pos.y + DropHeight;
    // The box starts DropHeight above its resting place. If that start is too high it begins at 0
    // instead and comes to rest at -100: on a screen 1280 high the limit is 590, so a boss at y
    // 520 (start 620) takes this path.
    if (at.y > AdjustScreenControl::TrueHeight() / 2 - TopMargin) {
        at.y = 0;
    }
    GetTransform().SetPosition(at);
    engine::Tweens::DoMove(&box, at - Vec3{0, DropHeight, 0}, AppearSeconds);
    GetTransform().SetLocalScale(Vec3{0, 0, 0});
    // The callback holds a Ref, not a bare pointer, so it does nothing if the box is destroyed
    // before the scaling ends.
    engine::Tweens::DoScale(&box, 1, AppearSeconds).OnComplete([self = engine::Ref<BoxBossControl>(this)] {
        if (self) {
            self->_isCanOpen = true;
        }
    });
    if (NormalObj) {
        NormalObj->SetActive(!isBetter);
    }
    if (BetterObj) {
        BetterObj->SetActive(isBetter);
    }
}

void BoxBossControl::Hide() {
    engine::Tweens::Kill(&GetGameObject());
    _isCanOpen = false;
    _isPressed = false;
    GetGameObject().SetActive(false);
}

void BoxBossControl::Update() {
    if (engine::Input::GetPointerDown()) {
        // Decided once, at the press: a finger that goes down elsewhere and slides onto the box
        // does not open it. The press is handled before the release, so a tap that fits in one
        // frame still counts.
        _isPressed = IsPointerOverBox() && !JudgeClickUI::Instance().IsClickUI();
    }
    if (!engine::Input::GetPointerUp()) {
        return;
    }
    const bool released = _isPressed && IsPointerOverBox();
    _isPressed = false;
    if (released && _isCanOpen) {
        if (AudioManager::Instance() != nullptr) {
            AudioManager::Instance()->PlayAudio(AudioPlayType::Click);
        }
        Open();
    }
}

bool BoxBossControl::IsPointerOverBox() const {
    const Vec3 world = engine::Input::GetPointerWorldPosition();
    for (engine::Collider2D* collider :
         engine::Physics2D::OverlapCircleAll({world.x, world.y}, PointerRadius)) {
        if (&collider->GetGameObject() == &GetGameObject()) {
            return true;
        }
    }
    return false;
}

void BoxBossControl::OnTriggerEnter(engine::Collider2D& other) {
    // No check of _isCanOpen here, because Open makes it. A weapon that enters while the box is
    // still popping in has no effect.
    if (other.CompareTag(Tags::Weapon)) {
        Open();
    }
}

// Marked opened before anything else, so that a second spear in the same step or a tap in the same frame
// finds it gone.
void BoxBossControl::Open() {
    if (!_isCanOpen) {
        return;
    }
    _isCanOpen = false;
    std::vector<int> idList = GrantReward();
    BoxRewardPresenter::Current().Show(idList, true, _isBetter);
    Hide();
    if (AudioManager::Instance() != nullptr) {
        AudioManager::Instance()->PlayOrPauseBgAudio(false);
    }
}

// The first boss always gives a piece of the same weapon and leaves the battle record alone.
std::vector<int> BoxBossControl::GrantReward() const {
    EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    const int level = DataManager::Instance().Level();
    if (level == FirstBossLevel) {
        std::vector<int> idList{FirstBossWeaponId};
        equipment.WeaponAddCount(idList, 1);
        return idList;
    }
    const int count = PieceCount(level);
    std::vector<int> idList;
    if (_isBetter) {
        // Each piece is drawn on its own, so the same weapon can come up more than once in idList.
        for (int i = 0; i < count; ++i) {
            idList.push_back(BetterWeaponIds[static_cast<std::size_t>(
                engine::Random::Shared().Range(0, static_cast<int>(BetterWeaponIds.size())))]);
        }
        equipment.WeaponAddCount(idList, 1);
    } else {
        idList = equipment.GetWeaponOpenBox(count, 1);
    }
    RecordReward(idList);
    return idList;
}

void BoxBossControl::RecordReward(const std::vector<int>& idList) {
    StatsDataManager& stats = StatsDataManager::Instance();
    stats.ItemCount = static_cast<int>(idList.size());
    stats.ItemName.clear();
    for (int id : idList) {
        const WeaponConfigData* weapon = EquipmentDataManager::Instance().GetWeaponConfigData(id);
        if (!stats.ItemName.empty()) {
            stats.ItemName += ",";
        }
        // A weapon without a config row is recorded by its id, so ItemName has as many entries as
        // ItemCount.
        stats.ItemName += weapon != nullptr ? weapon->Name : std::to_string(id);
    }
}
