#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/assets/AssetJson.h"
#include "engine/assets/FilePackageLoader.h"
#include "engine/assets/PackageFiles.h"
#include "engine/assets/SpritePackage.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateCompiler.h"
#include "engine/assets/TemplatePackage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/CommandLine.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/boot/ComponentTypes.h"
#include "game/boot/GameBootstrap.h"
#include "game/services/ResArchiveManager.h"
#include "game/services/SceneMgr.h"

namespace {

// A stick-figure rig as characters will have it: 11 parts, each with a body, a collider and a sprite, ten
// of them hinged to their parent part.
engine::AssetJson RagdollTree() {
    auto part = [](const std::string& name, float y, bool hinged) {
        engine::AssetJson components = {
            {{"type", "Rigidbody2D"}, {"BodyType", "Kinematic"}, {"Mass", 1}},
            {{"type", "CapsuleCollider2D"}, {"Size", {20, 60}}, {"IsTrigger", false}},
            {{"type", "SpriteRenderer"}, {"Sprite", "Limb"}, {"OrderInLayer", 2}}};
        if (hinged) {
            components.push_back({{"type", "HingeJoint2D"},
                                  {"ConnectedBody", "Hip"},
                                  {"UseLimits", true},
                                  {"Limits", {-45, 45}}});
        }
        return engine::AssetJson{{"name", name}, {"position", {0, y}}, {"components", components}};
    };
    engine::AssetJson hip = part("Hip", 0, false);
    const char* limbs[] = {"Chest", "Head",  "ArmUL", "ArmLL", "ArmUR",
                           "ArmLR", "LegUL", "LegLL", "LegUR", "LegLR"};
    float y = 10;
    for (const char* limb : limbs) {
        hip["children"].push_back(part(limb, y += 10, true));
    }
    return {{"tag", "Enemy"}, {"children", {hip}}};
}

// Instantiating a ragdoll of 11 bodies, colliders and sprites and 10 joints, and destroying it again at the
// end of the frame (so that the scene stays the same size).
void BM_InstantiateRagdollTemplate(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine engine;
    engine::TemplatePackage package;
    engine::TemplateCompiler compiler(ComponentTypes::Shared(), package.Sprites());
    package.Add(compiler.Compile("Ragdoll", "Enemy/Ragdoll.json", false, RagdollTree()));
    engine::SpritePackage sprites;
    sprites.Add(std::make_shared<const engine::VectorSprite>("Limb"));
    package.LinkSprites(sprites);
    const engine::Template& ragdoll = *package.Find("Ragdoll");
    for (auto _ : state) {
        engine::GameObject* root = ragdoll.Instantiate(engine.GetScene());
        benchmark::DoNotOptimize(root);
        engine.GetScene().Destroy(root);
        engine.GetScene().EndOfFrame();
    }
    state.counters["objects"] = static_cast<double>(ragdoll.Nodes().size());
}
BENCHMARK(BM_InstantiateRagdollTemplate)->Unit(benchmark::kMicrosecond);

// Reading and compiling the template package of the build, as the loading worker does.
void BM_ParseBuiltTemplatePackage(benchmark::State& state) {
    std::string text = engine::FilePackageLoader::ReadFile(
        engine::PackageFiles::Directory() / engine::PackageFiles::TemplatePackageName, [](float) {});
    for (auto _ : state) {
        engine::TemplatePackage package = engine::TemplatePackage::Parse(text, ComponentTypes::Shared());
        benchmark::DoNotOptimize(package.Size());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseBuiltTemplatePackage)->Unit(benchmark::kMillisecond);

// Reading the sprite package of the build, as the loading worker does.
void BM_ParseBuiltSpritePackage(benchmark::State& state) {
    std::string text = engine::FilePackageLoader::ReadFile(
        engine::PackageFiles::Directory() / engine::PackageFiles::SpritePackageName, [](float) {});
    for (auto _ : state) {
        engine::SpritePackage package = engine::SpritePackage::Parse(text);
        benchmark::DoNotOptimize(package.Size());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseBuiltSpritePackage)->Unit(benchmark::kMillisecond);

// The game's start-up inside one process: the scene is built, the packages of the build load on worker
// threads while frames run, until the start scene shows. What a process adds before (start, display,
// settings store) is measured outside, on the binary.
void BM_StartUpUntilTheStartSceneShows(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::PrefsStore store;
    store.Open(":memory:");
    engine::Prefs::Install(&store);
    int frames = 0;
    for (auto _ : state) {
        engine::Engine engine;
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        frames = 0;
        while (ResArchiveManager::Instance() == nullptr || !ResArchiveManager::Instance()->IsLoaded() ||
               SceneMgr::Instance().CurrentScene() == nullptr) {
            engine.Frame(1.0 / 60);
            ++frames;
        }
    }
    engine::Prefs::Install(nullptr);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartUpUntilTheStartSceneShows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
