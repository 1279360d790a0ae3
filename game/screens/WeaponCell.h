#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/screens/EquipmentCellBase.h"

struct WeaponConfigData;
struct WeaponData;

// One weapon of the equipment screen: locked, owned or equipped, with its attack, level, pieces and effect
// chance. The level-up button opens the level-up popup; after a level-up the attack rolls up to its new
// value over a few frames.
class WeaponCell : public EquipmentCellBase {
public:
    static constexpr int RollFrames = 12;
    static constexpr engine::Color LevelUpIconBgColor = engine::Color::FromRgba(255, 249, 81, 255);

    engine::Ref<engine::GameObject> LevelGroupObj;
    engine::Ref<engine::Label> LevelTxt;
    std::vector<engine::Ref<engine::GameObject>> LevelMarkArray;
    engine::Ref<engine::Label> PieceTxt;
    engine::Ref<engine::GameObject> LevelUpGroupObj;
    engine::Ref<engine::Button> LevelUpBtn;
    engine::Ref<engine::GameObject> LevelUpEffectObj;
    engine::Ref<engine::GameObject> LevelUpTagObj;

    void Init(int id);
    void RefreshView() override;
    int StateNow() const;
    void OnSeen();
    // The attack shown now (the rolled value while the roll runs).
    int ShownDamage() const { return _damage; }
    bool IsRolling() const { return _isStartRoll; }

    void OnClickEquip() override;
    void OnClickLevelUp();
    // What the level-up popup calls back after a paid level-up.
    void OnLevelUpDone(int oldDamage);

    // The effect line: "{0}" becomes the chance in bold; blank for the plain spear.
    static std::string EffectText(const WeaponConfigData& config, int chance);
    // Pieces and the pieces needed, or the count and "/" alone at the top level.
    static std::string PieceText(const WeaponData& data);

    void Update() override;

protected:
    void BindButtons() override;

private:
    const WeaponConfigData* Config() const;
    void ShowAttack(int damage);
    void RefreshLevelUpTag();
    void StartRoll(int from, int to);

    // The attack rising to its new value after a level-up.
    struct Roll {
        double value = 0;
        double offset = 0;
        int target = 0;
        int framesLeft = 0;
    };

    engine::Color _rareColor{1, 1, 1, 1};
    int _damage = 0;
    bool _isStartRoll = false;
    Roll _roll;
};
