#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/core/Vector.h"

namespace engine {
class Template;
} // namespace engine

class PlayerControl;

// Makes the player's character: picks the model of the chosen skin (the other hero while weapon 15 is
// equipped), stands it at the menu spot or at the battle spot with the matching size, gives it the equipped
// weapon, helmet and shield, and moves it between the spots as the player enters and leaves battle. It also
// makes the display-only models of the shop and the skin trial.
class PlayerMgr : public engine::SceneService<PlayerMgr> {
public:
    static constexpr std::string_view SkinKey = "PlayerSkinId";
    static constexpr int SkinCount = 3;
    static constexpr float MenuScale = 0.8f;
    static constexpr float GameScale = 0.35f;
    static constexpr double ScaleDuration = 0.5;
    // Before fitting to the screen.
    static constexpr engine::Vec3 DefaultLeaveGamePos{-611, -180, 0};
    static constexpr engine::Vec3 DefaultInGamePos{-685, -233, 0};
    static constexpr std::array<std::string_view, SkinCount> PlayerTemplateNames{
        "PlayerCaster0", "PlayerCaster1", "PlayerCaster2"};
    static constexpr std::array<std::string_view, SkinCount> PlayerTemplateNames2{
        "PlayerCaster0_2", "PlayerCaster1_2", "PlayerCaster2_2"};

    // Once, with the battlefield's player parent: fits the spots, fetches the models, reads the skin and
    // makes the character.
    void Init(engine::GameObject* parentTrans);
    // Rebuilds the character: -1 (any negative) for the chosen skin, 0 or more to force that skin of the
    // normal models (a skin trial).
    void CreatePlayer(int skinId);
    // Remembers the spot and moves the character there, animated.
    void EnterOrExitGame(bool isEnter);
    // Scale and position tween to the battle spot (true) or the menu spot over 0.5 s.
    void ScalePlayer(bool isEnter);
    // The same at once.
    void ScalePlayerNoProcess(bool isEnter);
    // Chooses a skin and saves it; a negative id takes the next owned skin.
    void ChangeSkin(int skinId);
    // The character in skinId with the given equipment instead of the owned one.
    void SkinOnTrial(int skinId, int weaponId, int helmetId, int shieldId);
    // A display-only model at the top of the scene, named "Player": it neither aims nor takes hits. The
    // caller places and destroys it.
    engine::GameObject* CreatePlayerOnTrial(int skinId, int weaponId, int helmetId, int shieldId);

    // The owned skin after current in owned, wrapping round; the first one when current is not owned.
    static int NextOwnedSkin(const std::vector<int>& owned, int current);

    // The controller of the current character; null before the first creation.
    PlayerControl* PlayerContrl() const;
    engine::GameObject* Player() const { return _player.Get(); }
    bool IsInGame() const { return _isInGame; }
    int SkinId() const { return _skinId; }
    engine::Vec3 LeaveGamePos() const { return _leaveGamePos; }
    engine::Vec3 InGamePos() const { return _inGamePos; }

private:
    friend class engine::SceneServices;
    PlayerMgr() = default;

    void ChangeWeapon(int weaponId, int previousId);
    // A character made in this frame takes the players' place only on its first frame; until then the one
    // going away follows the equipment, so a change is handed to the new one here as well.
    void HandToNewCharacter(void (PlayerControl::*change)(int), int id) const;

    // The model of a skin; a skin without a model falls back to skin 0.
    const engine::Template* ModelOf(int skinId, bool isOtherModel) const;
    engine::GameObject* Instantiate(const engine::Template& model, engine::GameObject* parent) const;
    void PlaceAtOnce(engine::GameObject& player, bool isInGame) const;
    static void GiveEquipment(PlayerControl& control, int weaponId, int helmetId, int shieldId);

    engine::Ref<PlayerControl> _playerContrl;
    engine::Ref<engine::GameObject> _player;
    engine::Ref<engine::GameObject> _parenTransform;
    bool _isInGame = false;
    engine::Vec3 _leaveGamePos = DefaultLeaveGamePos;
    engine::Vec3 _inGamePos = DefaultInGamePos;
    std::array<const engine::Template*, SkinCount> _playerTemplateList{};
    std::array<const engine::Template*, SkinCount> _playerTemplateList2{};
    int _skinId = 0;
    engine::Subscription _weaponChanged;
    engine::Subscription _helmetChanged;
    engine::Subscription _shieldChanged;
};
