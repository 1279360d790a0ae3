#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace enginetest {

constexpr double FrameTime = 1.0 / 60;

// Optional behaviour for a Probe, one hook per lifecycle callback.
struct ProbeHooks {
    std::function<void()> awake;
    std::function<void()> onEnable;
    std::function<void()> onDisable;
    std::function<void()> start;
    std::function<void()> update;
    std::function<void()> lateUpdate;
    std::function<void()> onDestroy;
};

// A component that writes "<label>.<callback>" to a shared list for every lifecycle callback, then runs
// the matching hook. Hooks go in through the constructor because Awake runs inside AddComponent.
class Probe : public engine::Component {
public:
    Probe(std::vector<std::string>& events, std::string label, ProbeHooks hooks = {})
        : _events(&events), _label(std::move(label)), _hooks(std::move(hooks)) {}

    void Awake() override { Note("Awake", _hooks.awake); }
    void OnEnable() override { Note("OnEnable", _hooks.onEnable); }
    void OnDisable() override { Note("OnDisable", _hooks.onDisable); }
    void Start() override { Note("Start", _hooks.start); }
    void Update() override { Note("Update", _hooks.update); }
    void LateUpdate() override { Note("LateUpdate", _hooks.lateUpdate); }
    void OnDestroy() override { Note("OnDestroy", _hooks.onDestroy); }

private:
    void Note(const char* callback, const std::function<void()>& hook) {
        _events->push_back(_label + "." + callback);
        if (hook) {
            hook();
        }
    }

    std::vector<std::string>* _events;
    std::string _label;
    ProbeHooks _hooks;
};

// A component with no behaviour of its own, to own routines and delayed calls.
class Host : public engine::Component {};

// One engine per test, torn down in TearDown so that every test also checks that nothing leaked and that
// strict mode is off again for the next test.
class EngineFixture : public testing::Test {
protected:
    EngineFixture() : _liveAtStart(engine::Object::LiveCount()) {
        engine::Log::ClearRecent();
        _engine.emplace();
    }

    void TearDown() override {
        engine::ErrorReporter::SetStrict(false);
        _engine.reset();
        EXPECT_EQ(engine::Object::LiveCount(), _liveAtStart) << "engine objects leaked";
    }

    engine::Engine& Eng() { return *_engine; }
    engine::Scene& GetScene() { return _engine->GetScene(); }
    engine::GameClock& GetClock() { return _engine->Clock(); }
    engine::GameObject* Create(std::string name, engine::GameObject* parent = nullptr) {
        return GetScene().CreateObject(std::move(name), parent);
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            _engine->Frame(FrameTime);
        }
    }
    // Runs frames until the condition holds (at most limit frames); returns the frame count reached.
    std::uint64_t RunUntil(const std::function<bool()>& condition, int limit = 1000) {
        for (int i = 0; i < limit && !condition(); ++i) {
            _engine->Frame(FrameTime);
        }
        return _engine->Clock().FrameCount();
    }

    // Ends the engine early, for tests that check what happens at shutdown.
    void ShutDown() { _engine.reset(); }

    std::vector<std::string> events;

private:
    std::size_t _liveAtStart;
    std::optional<engine::Engine> _engine;
};

// Errors fail the frame instead of being logged; TearDown switches strict mode off again.
class StrictEngineFixture : public EngineFixture {
protected:
    StrictEngineFixture() { engine::ErrorReporter::SetStrict(true); }
};

inline bool LogContains(std::string_view text) {
    return engine::Log::Recent().find(text) != std::string::npos;
}

} // namespace enginetest
