#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BusyBattle.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/EnemyManager.h"

namespace {

using namespace engine;

constexpr int WarmUpFrames = 180;

std::shared_ptr<VectorSprite> Limb() {
    auto sprite = std::make_shared<VectorSprite>("Limb");
    sprite->Add(VectorShape::Capsule("bone", {0, 0}, {0, -80}, 10, {0.15f, 0.15f, 0.2f, 1}));
    return sprite;
}

std::shared_ptr<VectorSprite> Head() {
    auto sprite = std::make_shared<VectorSprite>("Head");
    sprite->Add(VectorShape::Circle("face", {0, 0}, 50, {1, 0.92f, 0.82f, 1})
                    .WithOutline({0.15f, 0.15f, 0.2f, 1}, 6));
    sprite->Add(VectorShape::Circle("eyeL", {-16, 8}, 6, {0.15f, 0.15f, 0.2f, 1}));
    sprite->Add(VectorShape::Circle("eyeR", {16, 8}, 6, {0.15f, 0.15f, 0.2f, 1}));
    sprite->Add(
        VectorShape::Polyline("mouth", {{-18, -18}, {0, -26}, {18, -18}}, 4, {0.15f, 0.15f, 0.2f, 1}));
    return sprite;
}

std::shared_ptr<VectorSprite> Scenery() {
    auto sprite = std::make_shared<VectorSprite>("Hills");
    sprite->Add(VectorShape::Polygon(
        "hills",
        {{-800, -1200}, {800, -1200}, {800, -500}, {400, -380}, {0, -450}, {-400, -330}, {-800, -480}},
        {0.4f, 0.7f, 0.35f, 1}));
    sprite->Add(VectorShape::Polygon("ground", {{-800, -1200}, {800, -1200}, {800, -700}, {-800, -700}},
                                     {0.55f, 0.4f, 0.25f, 1}));
    return sprite;
}

// A battle-sized scene: scenery, 8 stick figures of 11 parts, 10 spears, an aim path of dots and two
// bursts of 40 particles.
void BuildBattleScene(Engine& engine) {
    Scene& scene = engine.GetScene();
    scene.CreateObject("Main Camera")->AddComponent<Camera>();
    scene.CreateObject("Bg")->AddComponent<SpriteRenderer>()->SetSprite(Scenery());
    auto limb = Limb();
    auto head = Head();
    for (int figure = 0; figure < 8; ++figure) {
        GameObject* root = scene.CreateObject("Figure" + std::to_string(figure));
        root->GetTransform().SetPosition({-450.0f + 130.0f * figure, -300});
        for (int part = 0; part < 10; ++part) {
            GameObject* bone = scene.CreateObject("Bone", root);
            bone->GetTransform().SetLocalEulerZ(part * 36.0f);
            bone->AddComponent<SpriteRenderer>()->SetSprite(limb);
        }
        GameObject* face = scene.CreateObject("Head", root);
        face->GetTransform().SetLocalPosition({0, 150});
        face->AddComponent<SpriteRenderer>()->SetSprite(head);
    }
    for (int spear = 0; spear < 10; ++spear) {
        GameObject* object = scene.CreateObject("Spear");
        object->GetTransform().SetPosition({-400.0f + 80.0f * spear, 300});
        object->GetTransform().SetEulerZ(20.0f * spear);
        object->AddComponent<SpriteRenderer>()->SetSprite(limb);
    }
    auto* aim = scene.CreateObject("Aim")->AddComponent<LineRenderer>();
    aim->SetDotted(true);
    for (int i = 0; i < 40; ++i) {
        float t = static_cast<float>(i) * 0.05f;
        aim->SetPositionCount(i + 1);
        aim->SetPosition(i, {-300 + 540 * t, -100 + 720 * t - 490 * t * t});
    }
    for (int i = 0; i < 2; ++i) {
        auto* sparks = scene.CreateObject("Sparks")->AddComponent<ParticleSystem>();
        sparks->Settings().burstCount = 40;
        sparks->Settings().lifetime = {100, 100};
        sparks->Settings().speed = {0, 200};
    }
    engine.Frame(1.0 / 60);
}

// Collecting, sorting and building the triangles of one frame, without drawing them.
void BM_RenderBattleSceneGeometry(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    Engine engine;
    BuildBattleScene(engine);
    NullRenderBackend backend(540, 960);
    RenderSystem system(backend);
    for (auto _ : state) {
        system.RenderFrame();
    }
    state.counters["triangles"] = static_cast<double>(system.LastTriangleCount());
}
BENCHMARK(BM_RenderBattleSceneGeometry)->Unit(benchmark::kMicrosecond);

// The battle frame on the offscreen backend of headless screenshot runs, each frame finished by `finish`.
template <typename Finish> void RunBattleSceneOffscreen(benchmark::State& state, Finish finish) {
    Log::SetConsoleLevel(LogLevel::Error);
    Engine engine;
    BuildBattleScene(engine);
    std::string error;
    auto backend = SdlRenderBackend::CreateOffscreen(540, 960, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    RenderSystem system(*backend);
    for (auto _ : state) {
        system.RenderFrame();
        finish(*backend);
    }
}

// Recorded every frame...
void BM_RecordBattleSceneOffscreen(benchmark::State& state) {
    RunBattleSceneOffscreen(state, [](SdlRenderBackend& backend) { backend.Present(); });
}
BENCHMARK(BM_RecordBattleSceneOffscreen)->Unit(benchmark::kMicrosecond);

// ... and drawn by SDL's software renderer at 540 x 960 and read back when the screenshot is taken (a scene
// without scenery, a small part of a real battle's cost: see BM_DrawBattleInSoftware).
void BM_DrawAndReadBattleSceneOffscreen(benchmark::State& state) {
    RunBattleSceneOffscreen(
        state, [](SdlRenderBackend& backend) { benchmark::DoNotOptimize(backend.ReadPixels()); });
}
BENCHMARK(BM_DrawAndReadBattleSceneOffscreen)->Unit(benchmark::kMicrosecond);

// The real battle as a window without a GPU draws it: the game's scene with its scenery and the busy field of
// BM_AutoplayBattle, drawn by SDL's software renderer into an offscreen image of the size given (the
// arguments). Only the drawing is timed, not the frames of the game in between.
void BM_DrawBattleInSoftware(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    // Made first: the labels' textures on it go with the battle.
    std::string error;
    auto backend =
        SdlRenderBackend::CreateOffscreen(width, height, error, SdlRenderBackend::OffscreenDrawing::AtOnce);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    BusyBattle battle(width, height, EnemyManager::MaxAliveCount, 3);
    if (battle.Failed()) {
        state.SkipWithError(battle.Failed()->c_str());
        return;
    }
    // Spears thrown and bodies lying before the first measured frame.
    for (int frame = 0; frame < WarmUpFrames; ++frame) {
        battle.Frame();
    }
    RenderSystem system(*backend);
    for (auto _ : state) {
        state.PauseTiming();
        battle.Frame();
        state.ResumeTiming();
        system.RenderFrame();
        backend->Present();
    }
    state.counters["triangles"] = static_cast<double>(system.LastTriangleCount());
}
BENCHMARK(BM_DrawBattleInSoftware)
    ->ArgNames({"width", "height"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

} // namespace
