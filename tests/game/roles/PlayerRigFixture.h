#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "game/boot/GameBootstrap.h"
#include "game/data/EquipmentDataManager.h"
#include "game/roles/CasterRole.h"
#include "game/roles/LineControl.h"
#include "game/roles/PlayerControl.h"
#include "game/roles/PlayerFeedback.h"
#include "tests/engine/ui/UiFixture.h"

// A caster body that remembers the throws it was asked for.
class RecordingCasterRole : public CasterRole {
public:
    std::vector<float> ThrowForces;

    void Attack(bool isPlayer, float force) override {
        ThrowForces.push_back(force);
        CasterRole::Attack(isPlayer, force);
    }
};

// Watches what the player's controller asks of the parts of the game not built yet.
class RecordingPlayerFeedback : public PlayerFeedback {
public:
    int Streak = 0;
    int Throws = 0;
    std::vector<bool> EffectsMade;
    std::vector<bool> WeaponEffectShown;

    void ChangeWeapon(PlayerControl& /*player*/, int /*weaponId*/) override {}
    void ChangeHelmet(PlayerControl& /*player*/, int /*helmetId*/) override {}
    void ChangeShield(PlayerControl& /*player*/, int /*shieldId*/) override {}
    bool IsHasShield(PlayerControl& /*player*/) override { return false; }
    void HitShield(PlayerControl& /*player*/) override {}
    void ShowOrHideWeaponEffect(PlayerControl& /*player*/, bool isVisible) override {
        WeaponEffectShown.push_back(isVisible);
    }
    int HeadShotStreak() override { return Streak; }
    engine::GameObject* CreateHeadShotEffect(engine::GameObject& parent, bool isBig) override {
        EffectsMade.push_back(isBig);
        return parent.GetScene().CreateObject(isBig ? "BigStreak" : "SmallStreak", &parent);
    }
    void AddThrowWeaponCount() override { ++Throws; }
};

// A minimal player: the character under a parent drawn at half size (so the parent's local units, in which
// drags are measured, are twice the world's), its turning upper body, and the held weapon with the straight
// aiming line and, on its child 1, the dotted path with ten dots. The held weapon sits at the arm offset of
// the default weapons, so its world angle is the drag angle within the arm's limits. No camera: the world is
// the design area.
class PlayerRigFixture : public UiFixture {
protected:
    static constexpr float ParentScale = 0.5f;
    static constexpr engine::Vec3 ParentPosition{-300, -200, 0};
    static constexpr int DotCount = 10;

    void SetUp() override {
        EquipmentDataManager::Instance().LoadTables();
        PlayerFeedback::Install(feedback);
        GameBootstrap::InstallInterfaces(GetScene());
        parent = Create("PlayerParent");
        parent->GetTransform().SetLocalScale({ParentScale, ParentScale, 1});
        parent->GetTransform().SetLocalPosition(ParentPosition);

        engine::GameObject* root = Create("Player", parent);
        root->SetActive(false);
        upper = Create("Upper", root);
        upper->GetTransform().SetLocalPosition({0, 262, 0});
        weapon = Create("Weapon", upper);
        weapon->GetTransform().SetLocalPosition({200, 0, 0});
        weapon->GetTransform().SetLocalEulerZ(28.8f);
        pathLine = weapon->AddComponent<engine::LineRenderer>();
        Create("Look", weapon);
        engine::GameObject* lineObj = Create("Line", weapon);
        line = lineObj->AddComponent<LineControl>();
        for (int i = 0; i < DotCount; ++i) {
            line->PointTransArray.emplace_back(Create("Dot" + std::to_string(i), lineObj));
        }

        role = root->AddComponent<RecordingCasterRole>();
        role->UpperTrans = upper;
        role->WeaponTrans = weapon;
        control = root->AddComponent<PlayerControl>();
        root->SetActive(true);
        RunFrames(1);
    }

    // Where a point of the parent's local space lies in the design area.
    engine::Vec2 DesignOf(engine::Vec2 local) const {
        engine::Vec3 world = parent->GetTransform().TransformPoint({local.x, local.y, 0});
        return {world.x, world.y};
    }
    void PressAt(engine::Vec2 local) {
        Press(DesignOf(local));
        RunFrames(1);
    }
    void MoveTo(engine::Vec2 local) {
        Move(DesignOf(local));
        RunFrames(1);
    }
    void ReleaseAt(engine::Vec2 local) {
        Release(DesignOf(local));
        RunFrames(1);
    }
    // A press at the parent's origin and a drag by offset, held.
    void DragBy(engine::Vec2 offset) {
        PressAt({0, 0});
        MoveTo(offset);
    }

    // The upper body's angle in (-180, 180].
    float UpperAngle() const {
        float angle = upper->GetTransform().LocalEulerZ();
        return angle > 180 ? angle - 360 : angle;
    }
    bool IsDottedPathShown() const { return line->GetGameObject().ActiveSelf(); }
    int ShownDots() const {
        int shown = 0;
        for (const auto& dot : line->PointTransArray) {
            shown += dot->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    RecordingPlayerFeedback feedback;
    engine::GameObject* parent = nullptr;
    engine::GameObject* upper = nullptr;
    engine::GameObject* weapon = nullptr;
    engine::LineRenderer* pathLine = nullptr;
    LineControl* line = nullptr;
    RecordingCasterRole* role = nullptr;
    PlayerControl* control = nullptr;

private:
};
