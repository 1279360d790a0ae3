#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/boot/GameBootstrap.h"
#include "game/data/EquipmentDataManager.h"
#include "game/support/GameFixture.h"
#include "game/support/OwnedWeapons.h"
#include "game/support/PointerInputReset.h"

// The whole game at a chosen level, with a pointer that taps points of the world as a finger would (a
// press in one frame, the release in the next, both in the input stage).
class BoxFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ResetPointerInput();
    }
    void TearDown() override {
        StopEngine();
        ResetPointerInput();
        GameFixture::TearDown();
    }

    // Every weapon owned (EveryWeaponOwned). before: installs what a test watches, after the engine exists
    // and before the game is built.
    void Launch(int level, const std::function<void()>& before = {}) {
        engine::Prefs::SetInt("Level", level);
        engine::Prefs::SetInt("GuideAttack", 1);
        engine::Prefs::SetString("WeaponData", EveryWeaponOwned());
        engine::Engine& engine = StartEngine();
        engine.AddStageHandler(engine::FrameStage::Input, [this] { FeedPointer(); });
        if (before) {
            before();
        }
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        RunFrames(2);
    }

    static engine::Vec2 ToScreen(engine::Vec3 world) {
        const engine::Vec3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // Pressed in the next frame and released in the one after; runs both.
    void Tap(engine::Vec3 world) {
        PressAt(world);
        RunFrames(1);
        ReleaseAt(world);
        RunFrames(1);
    }
    // Fed to the pointer in the next frame's input stage.
    void PressAt(engine::Vec3 world) { _press = ToScreen(world); }
    void ReleaseAt(engine::Vec3 world) { _release = ToScreen(world); }

    // Runs frames until the condition holds, at most limit seconds of game time; false if it never did.
    bool RunUntil(const std::function<bool()>& condition, double limit = 20) {
        const double end = _engine->Clock().Time() + limit;
        while (!condition()) {
            if (_engine->Clock().Time() > end) {
                return false;
            }
            RunFrames(1);
        }
        return true;
    }

    static int PiecesOf(int weaponId) {
        return EquipmentDataManager::Instance().GetWeaponData(weaponId)->Count;
    }

private:
    void FeedPointer() {
        if (_press) {
            engine::Input::PointerDown(*_press);
        }
        if (_release) {
            engine::Input::PointerUp(*_release);
        }
        _press.reset();
        _release.reset();
    }

    std::optional<engine::Vec2> _press;
    std::optional<engine::Vec2> _release;
};
