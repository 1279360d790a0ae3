/*
 * Times three kinds of UI work with Google Benchmark: laying out marked-up text in mixed scripts,
 * rasterizing a finished layout, and a canvas layout pass followed by a hit test. Each benchmark
 * prepares its input before the loop over state, so the loop body alone is timed. The two text
 * benchmarks share one FontLibrary and stop with an error when it cannot load, while the canvas
 * benchmark builds its own Engine and scene.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenFit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace {

using namespace engine;

const char* const MixedText =
    "<b>每日任务</b>：击败 <#ffcc00>30</color> 个敌人，爆头 <size=60>5</size> 次即可领取奖励 "
    "Daily task: defeat 30 enemies";

void BM_TextLayoutWithTheFont(benchmark::State& state) {
    const FontLibrary& font = FontLibrary::Shared();
    if (!font.EnsureLoaded()) {
        // SkipWithError does not leave the function, so the return has to follow it.
        state.SkipWithError("no font");
        return;
    }
    TextLayoutSettings settings;
    settings.fontSize = 44;
    settings.wrapWidth = 700;
    // Parsed once, so the loop measures the layout without the cost of reading the markup.
    const auto spans = TextMarkup::Parse(MixedText);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextLayout::Build(spans, settings, font));
    }
}
BENCHMARK(BM_TextLayoutWithTheFont);

// What a label costs when its text changes (a gold count-up changes it every frame).
void BM_LabelRasterize(benchmark::State& state) {
    FontLibrary& font = FontLibrary::Shared();
    if (!font.EnsureLoaded()) {
        state.SkipWithError("no font");
        return;
    }
    TextLayoutSettings settings;
    settings.fontSize = 50;
    const TextLayout layout = TextLayout::Build(TextMarkup::Parse("金币 123456"), settings, font);
    // The outline's second value is the registered argument: 0 in the first run and 6 in the
    // second.
    const TextOutline outline{{0, 0, 0, 1}, static_cast<float>(state.range(0))};
    for (auto _ : state) {
        benchmark::DoNotOptimize(font.Rasterize(layout, 1.0f, outline));
    }
}
BENCHMARK(BM_LabelRasterize)->Arg(0)->Arg(6);

// A screen of 20 panels of 10 buttons each: a layout pass and the hit test of one press.
void BM_CanvasLayoutAndHitTest(benchmark::State& state) {
    Screen::SetSize(1080, 1920);
    Engine engine;
    Scene& scene = engine.GetScene();
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int p = 0; p < 20; ++p) {
        GameObject* panel = scene.CreateObject("Panel" + std::to_string(p), canvas);
        panel->AddComponent<RectTransform>()->Stretch({20, 20}, {20, 20});
        for (int b = 0; b < 10; ++b) {
            GameObject* button = scene.CreateObject("Btn" + std::to_string(b), panel);
            auto* rect = button->AddComponent<RectTransform>();
            // Ten buttons 120 high at steps of 150 leave gaps of 30. Every panel has the same
            // margins and offsets, so buttons of the same index coincide across all 20 panels.
            rect->Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -150.0f * static_cast<float>(b)}, {400, 120});
            button->AddComponent<Image>()->SetCornerRadius(30);
            button->AddComponent<Button>();
        }
    }
    const Vec2 press = ScreenFit::Current().DesignToScreenPoint({0, 900});
    for (auto _ : state) {
        Canvas::UpdateAll();
        benchmark::DoNotOptimize(EventSystem::RaycastAll(press));
    }
}
BENCHMARK(BM_CanvasLayoutAndHitTest);

} // namespace
