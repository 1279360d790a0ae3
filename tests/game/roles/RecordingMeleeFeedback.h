/*
 * Implements MeleeFeedback for tests by writing down what it is told instead of acting on it. Most
 * calls become short strings in one list, so a test can check both their content and their order.
 * Gold, coin bursts and shields go to lists of their own, so their order relative to the strings
 * is not kept. Roles are stored as plain pointers and must outlive any check that uses them.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/roles/MeleeFeedback.h"
#include "game/roles/RoleBase.h"

namespace rolestest {

// The level as the sword-bearing enemies see it, with what they report written down in order.
class RecordingMeleeFeedback : public MeleeFeedback {
public:
    struct ArmedShield {
        int hitCount = 0;
        // Kept but not called here, so a test can run it to make the shield fly off.
        std::function<void()> onFlyOff;
    };

    float StrikingLineX() override { return strikingLineX; }
    float GroundY() override { return groundY; }
    void EnemyDead(RoleBase& role, bool isPlayer, bool isPlayDeadSound) override {
        // A silent death caused by the player reads "dead:player:silent".
        calls.push_back(std::string("dead:") + (isPlayer ? "player" : "other") +
                        (isPlayDeadSound ? ":sound" : ":silent"));
        deadRoles.push_back(&role);
    }
    void FailLevel(const RoleBase& killer) override {
        calls.push_back("fail");
        failKiller = &killer;
    }
    void AddPlayerBeHitCount() override { calls.push_back("beHit"); }
    void PlayAudio(AudioPlayType type) override {
        calls.push_back("audio:" + std::string(AudioPlayTypeName(type)));
    }
    void Vibrate(engine::HapticStrength strength) override {
        // Indexed by the enum's numeric value, so the order must match HapticStrength.
        const char* names[] = {"Light", "Medium", "Heavy"};
        calls.push_back(std::string("vibrate:") + names[static_cast<int>(strength)]);
    }
    void CreateHpChange(engine::Vec3 /*position*/, int amount, bool isShowTag, bool isAdd) override {
        // False flags leave no text: 60 with only isAdd set gives "hp:60:add".
        calls.push_back("hp:" + std::to_string(amount) + (isShowTag ? ":tag" : "") + (isAdd ? ":add" : ""));
    }
    void CreateBlood(engine::Vec3 /*position*/, engine::Vec2 right) override {
        calls.push_back(right.x > 0 ? "blood:right" : "blood:left");
    }
    void ChangeGold(int amount) override { goldPaid.push_back(amount); }
    void CreateGoldLevelEffect(engine::Vec3 /*position*/, int count) override { coinBursts.push_back(count); }
    bool ArmShield(engine::GameObject& /*shieldPoint*/, int hitCount,
                   std::function<void()> onFlyOff) override {
        shields.push_back({hitCount, std::move(onFlyOff)});
        return true;
    }

    // Matches whole strings only: "dead:player" does not find "dead:player:sound".
    bool Has(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    float strikingLineX = -590;
    float groundY = -221;
    std::vector<std::string> calls;
    const RoleBase* failKiller = nullptr;
    std::vector<const RoleBase*> deadRoles;
    std::vector<int> goldPaid;
    std::vector<int> coinBursts;
    std::vector<ArmedShield> shields;
};

} // namespace rolestest
