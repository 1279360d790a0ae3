#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ScreenFit.h"
#include "game/battle/WaveFixture.h"
#include "game/boot/GameBootstrap.h"
#include "game/screens/EquipmentView.h"
#include "game/screens/HelmetView.h"
#include "game/screens/ShieldView.h"
#include "game/screens/WeaponView.h"
#include "game/support/PointerInputReset.h"

// The real game from a store prepared before start-up, with the equipment screen opened through its Show (or
// the success panel's button) and pressed through the pointer by the paths of its templates.
class EquipmentFixture : public WaveFixture {
protected:
    // Level and pieces by weapon id; the others as a fresh store has them.
    using WeaponStates = std::map<int, std::pair<int, int>>;

    void SetUp() override {
        WaveFixture::SetUp();
        ResetPointerInput();
    }
    void TearDown() override {
        WaveFixture::TearDown();
        ResetPointerInput();
    }

    static void StoreWeapons(const WeaponStates& states) {
        std::string list;
        for (int id = 1; id <= 15; ++id) {
            auto found = states.find(id);
            const auto [level, count] =
                found != states.end() ? found->second : std::pair{1, id == 1 ? 0 : -1};
            list +=
                fmt::format("{}{{\"Id\":{},\"Level\":{},\"Count\":{}}}", id > 1 ? "," : "", id, level, count);
        }
        engine::Prefs::SetString("WeaponData", "{\"DataList\":[" + list + "]}");
    }

    // The start screen, its first frames run.
    void Boot() {
        engine::Prefs::SetInt("GuideAttack", 1);
        engine::Engine& engine = StartEngine();
        engine.AddStageHandler(engine::FrameStage::Input, [this] { FeedPointer(); });
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        RunFrames(2);
    }
    // Opened and slid in.
    EquipmentView& Open(int fromView = EquipmentView::FromStart) {
        View().Show(fromView);
        RunGameSeconds(EquipmentView::SlideSeconds + 0.3);
        return View();
    }
    static EquipmentView& View() { return *EquipmentView::Instance(); }
    static WeaponView& Weapons() { return *View().WeaponTab; }
    static HelmetView& Helmets() { return *View().HelmetTab; }
    static ShieldView& Shields() { return *View().ShieldTab; }

    // One pointer event, fed in the next frame's input stage, and that frame run.
    void Feed(std::function<void()> event) {
        _pointer = std::move(event);
        RunFrames(1);
    }
    static engine::Vec2 ToScreen(engine::Vec2 design) {
        return engine::ScreenFit::Current().DesignToScreenPoint(design);
    }
    // A press and a release on the centre of an element, over two frames.
    void Tap(const std::string& path) {
        const std::optional<engine::Vec2> at = engine::ScriptedInput::LocateElement(path);
        ASSERT_TRUE(at) << path << " is not on screen";
        Feed([screen = ToScreen(*at)] { engine::Input::PointerDown(screen); });
        Feed([screen = ToScreen(*at)] { engine::Input::PointerUp(screen); });
    }
    // A press, a drag of dy design units over four frames, and a release.
    void Drag(engine::Vec2 from, float dy) {
        Feed([at = ToScreen(from)] { engine::Input::PointerDown(at); });
        for (int step = 1; step <= 4; ++step) {
            Feed([at = ToScreen({from.x, from.y + dy * step / 4})] { engine::Input::PointerMove(at); });
        }
        Feed([at = ToScreen({from.x, from.y + dy})] { engine::Input::PointerUp(at); });
    }

    void FeedPointer() {
        if (_pointer) {
            std::exchange(_pointer, nullptr)();
        }
    }

    std::function<void()> _pointer;
};
