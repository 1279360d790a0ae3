#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/ScreenFit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FixedFontMetrics.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/render/ScreenSizeGuard.h"

// An engine with a canvas on a screen of a chosen size, text laid out with the fixed metrics (exact
// figures on every machine), and a pointer driven in design units: events queued with Press, Move and
// Release, and the lines of `script`, reach Input in the input stage of the next frames, before the
// interface handles them (as the platform layer and --input do).
class UiFixture : public enginetest::EngineFixture {
protected:
    explicit UiFixture(int screenWidth = 540, int screenHeight = 960) : _screen(screenWidth, screenHeight) {
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::FontLibrary::SetLayoutMetricsOverride(&_metrics);
        Eng().AddStageHandler(engine::FrameStage::Input, [this] {
            std::vector<std::function<void()>> due;
            due.swap(_pointerEvents);
            for (auto& event : due) {
                event();
            }
        });
        script.Attach(Eng());
        canvas = Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    void TearDown() override {
        engine::FontLibrary::SetLayoutMetricsOverride(nullptr);
        engine::EventSystem::Reset();
        engine::Input::Reset();
        EngineFixture::TearDown();
    }

    static engine::Vec2 ToScreen(engine::Vec2 design) {
        return engine::ScreenFit::Current().DesignToScreenPoint(design);
    }
    void Press(engine::Vec2 design) {
        _pointerEvents.push_back([at = ToScreen(design)] { engine::Input::PointerDown(at); });
    }
    void Move(engine::Vec2 design) {
        _pointerEvents.push_back([at = ToScreen(design)] { engine::Input::PointerMove(at); });
    }
    void Release(engine::Vec2 design) {
        _pointerEvents.push_back([at = ToScreen(design)] { engine::Input::PointerUp(at); });
    }

    // A rectangle node with the given placement.
    engine::RectTransform* Node(std::string name, engine::GameObject* parent, engine::Vec2 anchorMin,
                                engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 position,
                                engine::Vec2 sizeDelta) {
        auto* rect = Create(std::move(name), parent)->AddComponent<engine::RectTransform>();
        rect->Place(anchorMin, anchorMax, pivot, position, sizeDelta);
        return rect;
    }
    // A centred box of the given size with an image, the usual pressable thing.
    engine::Image* Box(std::string name, engine::GameObject* parent, engine::Vec2 position,
                       engine::Vec2 size) {
        engine::RectTransform* rect =
            Node(std::move(name), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return rect->GetGameObject().AddComponent<engine::Image>();
    }

    engine::ScriptedInput script;
    engine::GameObject* canvas = nullptr;

private:
    ScreenSizeGuard _screen;
    engine::FixedFontMetrics _metrics;
    std::vector<std::function<void()>> _pointerEvents;
};
