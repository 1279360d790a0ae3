/*
 * Keeps one live character for the player and rebuilds it whenever its model has to change. Init
 * comes first: it sets up the spots, templates, saved skin and equipment subscriptions that the
 * other methods draw on. Skin changes, trials and switches to or from the other hero's weapon all
 * pass through CreatePlayer, which replaces the old object and places the new one by _isInGame.
 * Display models are made apart from this and leave the live character untouched.
 */
#include "game/battle/PlayerMgr.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataManager.h"
#include "game/data/StarterGiftManager.h"
#include "game/data/StarterGiftOnTrialManager.h"
#include "game/roles/PlayerControl.h"
#include "game/roles/RoleBase.h"
#include "game/services/AdjustScreenControl.h"
#include "game/services/AudioManager.h"
#include "game/services/ResArchiveManager.h"

namespace {

constexpr const char* PlayerName = "Player";

// A null result is stored like any other, and CreatePlayer and CreatePlayerOnTrial log an error
// when they meet it.
const engine::Template* FetchTemplate(std::string_view name) {
    if (ResArchiveManager::Instance() == nullptr) {
        return nullptr;
    }
    return ResArchiveManager::Instance()->GetTemplate(std::string(name));
}

} // namespace

PlayerControl* PlayerMgr::PlayerContrl() const {
    return _playerContrl.Get();
}

void PlayerMgr::Init(engine::GameObject* parentTrans) {
    _isInGame = false;
    _parenTransform = parentTrans;
    // The character keeps its distance from the bottom-left corner whatever the screen's shape.
    const engine::Vec3 fit{-AdjustScreenControl::OffsetWidthHalf(), -AdjustScreenControl::OffsetHeightHalf(),
                           0};
    // With half offsets of 50 and 20, for example, the menu spot moves from (-611, -180) to (-661,
    // -200) and the battle spot from (-685, -233) to (-735, -253).
    _leaveGamePos = DefaultLeaveGamePos + fit;
    _inGamePos = DefaultInGamePos + fit;
    for (int i = 0; i < SkinCount; ++i) {
        _playerTemplateList[i] = FetchTemplate(PlayerTemplateNames[i]);
        _playerTemplateList2[i] = FetchTemplate(PlayerTemplateNames2[i]);
    }
    _skinId = engine::Prefs::GetInt(SkinKey, 0);
    DataManager& data = DataManager::Instance();
    // Only the weapon can call for another model, so it has its own handler. Helmet and shield
    // never lead to a rebuild.
    _weaponChanged = data.WeaponChanged.Subscribe(
        [this](int weaponId, int previousId) { ChangeWeapon(weaponId, previousId); });
    _helmetChanged =
        data.HelmetChanged.Subscribe([this](int id) { HandToNewCharacter(&PlayerControl::SetHelmet, id); });
    _shieldChanged =
        data.ShieldChanged.Subscribe([this](int id) { HandToNewCharacter(&PlayerControl::SetShield, id); });
    // Must stay last, since it uses the parent, spots, templates and skin set above.
    CreatePlayer(-1);
}

const engine::Template* PlayerMgr::ModelOf(int skinId, bool isOtherModel) const {
    const auto& list = isOtherModel ? _playerTemplateList2 : _playerTemplateList;
    // With three skins, an id of 3 or -1 becomes 0. The result can still be null if that template
    // could not be fetched.
    if (skinId < 0 || skinId >= SkinCount) {
        engine::Log::Warning("no player model for skin {}; skin 0 stands in", skinId);
        skinId = 0;
    }
    return list[skinId];
}

engine::GameObject* PlayerMgr::Instantiate(const engine::Template& model, engine::GameObject* parent) const {
    engine::Scene* scene = parent != nullptr ? &parent->GetScene() : nullptr;
    if (scene == nullptr) {
        scene = &engine::Engine::Get().GetScene();
    }
    engine::GameObject* player = model.Instantiate(*scene, parent);
    player->SetName(PlayerName);
    return player;
}

void PlayerMgr::CreatePlayer(int skinId) {
    // The tweens are stopped first so that none keeps moving an object on its way out. Both
    // references are cleared even if no new character can be made, so callers then see null and
    // not the old one.
    if (engine::GameObject* old = _player.Get()) {
        engine::Tweens::Kill(old);
        engine::Destroy(old);
    }
    _player.Reset();
    _playerContrl.Reset();

    // A forced skin uses the normal models even while the other hero's weapon is equipped. With
    // _skinId 2 and that weapon, -1 gives "PlayerCaster2_2", while a forced 1 gives
    // "PlayerCaster1".
    const bool isChosenSkin = skinId < 0;
    const int skin = isChosenSkin ? _skinId : skinId;
    const bool isOtherModel = isChosenSkin && DataManager::Instance().IsWeaponUseOtherModel();
    const engine::Template* model = ModelOf(skin, isOtherModel);
    if (model == nullptr || !_parenTransform) {
        engine::Log::Error("the player's model {} cannot be made", skin);
        return;
    }
    engine::GameObject* player = Instantiate(*model, _parenTransform.Get());
    PlaceAtOnce(*player, _isInGame);
    _player = player;
    _playerContrl = player->GetComponent<PlayerControl>();
    if (PlayerControl* control = _playerContrl.Get()) {
        const DataManager& data = DataManager::Instance();
        GiveEquipment(*control, data.WeaponId(), data.HelmetId(), data.ShieldId());
    }
    // Compared with the saved skin, so a new choice must be saved before the rebuild or it would
    // count as a trial.
    StarterGiftOnTrialManager::Instance().IsSkinOnTrial = skin != engine::Prefs::GetInt(SkinKey, 0);
}

void PlayerMgr::GiveEquipment(PlayerControl& control, int weaponId, int helmetId, int shieldId) {
    control.SetEquipment(weaponId, helmetId, shieldId);
}

void PlayerMgr::PlaceAtOnce(engine::GameObject& player, bool isInGame) const {
    const float scale = isInGame ? GameScale : MenuScale;
    player.GetTransform().SetLocalPosition(isInGame ? _inGamePos : _leaveGamePos);
    player.GetTransform().SetLocalScale({scale, scale, scale});
}

// Without a character the call does nothing, and _isInGame keeps its value too.
void PlayerMgr::EnterOrExitGame(bool isEnter) {
    if (!_player) {
        return;
    }
    _isInGame = isEnter;
    ScalePlayer(isEnter);
}

// Leaves _isInGame alone, so a later rebuild still goes to the spot last set by EnterOrExitGame.
void PlayerMgr::ScalePlayer(bool isEnter) {
    engine::GameObject* player = _player.Get();
    if (player == nullptr) {
        return;
    }
    // A new move replaces one still running, so the two never pull against each other.
    engine::Tweens::Kill(player);
    engine::Tweens::DoScale(player, isEnter ? GameScale : MenuScale, ScaleDuration);
    engine::Tweens::DoLocalMove(player, isEnter ? _inGamePos : _leaveGamePos, ScaleDuration);
}

void PlayerMgr::ScalePlayerNoProcess(bool isEnter) {
    if (engine::GameObject* player = _player.Get()) {
        // A tween left running would overwrite the placement on its next step.
        engine::Tweens::Kill(player);
        PlaceAtOnce(*player, isEnter);
    }
}

// With owned {0, 2}, 0 leads to 2, 2 wraps to 0, and 1, which is not owned, gives 0. An empty list
// gives 0 as well.
int PlayerMgr::NextOwnedSkin(const std::vector<int>& owned, int current) {
    if (owned.empty()) {
        return 0;
    }
    auto at = std::find(owned.begin(), owned.end(), current);
    // The end test comes first because std::next must not be applied to end().
    if (at == owned.end() || std::next(at) == owned.end()) {
        return owned.front();
    }
    return *std::next(at);
}

void PlayerMgr::ChangeSkin(int skinId) {
    if (skinId < 0) {
        skinId = NextOwnedSkin(StarterGiftManager::Instance().BuyIdList(), _skinId);
    }
    // Both the member and the saved value are set before CreatePlayer, which picks the model from
    // the first and judges the trial flag by the second.
    _skinId = skinId;
    engine::Prefs::SetInt(SkinKey, skinId);
    CreatePlayer(-1);
    ScalePlayerNoProcess(false);
    if (AudioManager::Instance() != nullptr) {
        AudioManager::Instance()->PlayAudio(AudioPlayType::SwitchWeapon);
    }
}

void PlayerMgr::SkinOnTrial(int skinId, int weaponId, int helmetId, int shieldId) {
    // This gives the owned equipment first, and the trial set then replaces it. _skinId and the
    // saved skin stay as they were, so CreatePlayer(-1) brings the chosen character back.
    CreatePlayer(skinId);
    if (PlayerControl* control = _playerContrl.Get()) {
        GiveEquipment(*control, weaponId, helmetId, shieldId);
    }
}

engine::GameObject* PlayerMgr::CreatePlayerOnTrial(int skinId, int weaponId, int helmetId, int shieldId) {
    const engine::Template* model = ModelOf(skinId, false);
    if (model == nullptr) {
        engine::Log::Error("the player's model {} cannot be made", skinId);
        return nullptr;
    }
    engine::GameObject* display = Instantiate(*model, nullptr);
    if (auto* control = display->GetComponent<PlayerControl>()) {
        // Must come before the controller is destroyed, as the equipment is put on through it.
        GiveEquipment(*control, weaponId, helmetId, shieldId);
        // Disabled at once as well, so that it does not aim in the frame before it goes.
        control->SetEnabled(false);
        engine::Destroy(control);
    }
    for (RoleBase* role : display->GetComponents<RoleBase>()) {
        role->SetEnabled(false);
        engine::Destroy(role);
    }
    return display;
}

// The other hero holds weapon 15: a switch to or from it makes the character again.
void PlayerMgr::ChangeWeapon(int weaponId, int previousId) {
    // The previous weapon is tested too, because leaving 15 for 3 also needs the other model. The
    // rebuild takes its weapon from DataManager, not from weaponId.
    if (DataManager::IsWeaponUseOtherModel(weaponId) || DataManager::IsWeaponUseOtherModel(previousId)) {
        CreatePlayer(-1);
        ScalePlayerNoProcess(false);
    } else if (PlayerControl::Instance() != nullptr) {
        PlayerControl::Instance()->SetWeapon(weaponId);
    }
}

void PlayerMgr::HandToNewCharacter(void (PlayerControl::*change)(int), int id) const {
    PlayerControl* live = _playerContrl.Get();
    // When the live character is already the instance, nothing is handed over, so the change is
    // not applied to it twice.
    if (live != nullptr && live != PlayerControl::Instance()) {
        (live->*change)(id);
    }
}
