#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/roles/SkeletonBoundingBoxFollow.h"

namespace {

constexpr int BoneCount = 40;
constexpr int SlotCount = 30;
constexpr int BoxCount = 10;

std::string BoneName(int bone) {
    return "Bone" + std::to_string(bone);
}

// A rig of the dragon's size: bones in short chains off the root, a drawn slot on each of the first 30, a
// box slot on every fourth, and a loop that turns and moves every bone with an event per lap.
nlohmann::json DragonSizedRig() {
    nlohmann::json bones = nlohmann::json::array({{{"name", BoneName(0)}}});
    for (int b = 1; b < BoneCount; ++b) {
        const int parent = b % 5 == 1 ? 0 : b - 1;
        bones.push_back(
            {{"name", BoneName(b)}, {"parent", BoneName(parent)}, {"x", 30}, {"rotation", b * 7}});
    }
    nlohmann::json slots = nlohmann::json::array();
    nlohmann::json attachments = nlohmann::json::array();
    for (int s = 0; s < SlotCount; ++s) {
        const std::string name = "Slot" + std::to_string(s);
        slots.push_back({{"name", name}, {"bone", BoneName(s)}, {"attachment", "Region"}});
        attachments.push_back({{"slot", name}, {"name", "Region"}, {"sprite", "Scale"}});
    }
    for (int box = 0; box < BoxCount; ++box) {
        const std::string name = "Box" + std::to_string(box);
        slots.push_back({{"name", name}, {"bone", BoneName(box * 4)}});
        attachments.push_back({{"slot", name},
                               {"name", name},
                               {"type", "boundingbox"},
                               {"vertices", {0, -10, 30, -12, 40, 0, 30, 12, 0, 10}}});
    }
    nlohmann::json timelines = nlohmann::json::array();
    for (int b = 0; b < BoneCount; ++b) {
        timelines.push_back(
            {{"bone", BoneName(b)},
             {"rotate",
              {{{"time", 0}, {"angle", 0}}, {{"time", 0.5}, {"angle", 15}}, {{"time", 1}, {"angle", 0}}}},
             {"translate", {{{"time", 0}, {"x", 0}, {"y", 0}}, {{"time", 1}, {"x", 4}, {"y", 2}}}}});
    }
    nlohmann::json animation = {
        {"name", "Idle"}, {"bones", timelines}, {"events", {{{"time", 0.5}, {"name", "Step"}}}}};
    return {{"bones", bones},
            {"slots", slots},
            {"skins", {{{"name", "default"}, {"attachments", attachments}}}},
            {"animations", {animation}}};
}

// One engine frame of a dragon-sized skeleton alone: its track advanced, the pose applied, ten bone followers
// moved, their boxes rewritten at the end of the frame and the physics step over the moved triggers.
void BM_FrameWithDragonSizedSkeleton(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine engine;
    engine::GameObject* body = engine.GetScene().CreateObject("Dragon");
    auto* skeleton =
        body->AddComponent<engine::SkeletonAnimation>(engine::SkeletonData::FromJson(DragonSizedRig()));
    skeleton->State()->Play("Idle", true);
    for (int box = 0; box < BoxCount; ++box) {
        engine::GameObject* holder = engine.GetScene().CreateObject("Follower" + std::to_string(box), body);
        auto* follower = holder->AddComponent<engine::BoneFollower>();
        follower->SetTarget(skeleton, BoneName(box * 4));
        holder->AddComponent<game::SkeletonBoundingBoxFollow>()->UtilityBone = follower;
    }
    engine.Frame(1.0 / 60);
    for (auto _ : state) {
        engine.Frame(1.0 / 60);
    }
}
BENCHMARK(BM_FrameWithDragonSizedSkeleton)->Unit(benchmark::kMicrosecond);

} // namespace
