#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

constexpr double FrameTime = 1.0 / 60;

// A component with an opacity, standing in for the sprites and labels that fades drive.
class FadeProbe : public engine::Component, public engine::AlphaTarget {
public:
    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }

    float alpha = 1;
};

// One engine per test, driven by fixed frames; the teardown switches strict mode off again and checks that
// no engine object leaked.
class TweenFixture : public testing::Test {
protected:
    TweenFixture() : _liveAtStart(engine::Object::LiveCount()) {
        engine::Log::ClearRecent();
        _engine.emplace();
    }

    void TearDown() override {
        engine::ErrorReporter::SetStrict(false);
        _engine.reset();
        EXPECT_EQ(engine::Object::LiveCount(), _liveAtStart) << "engine objects leaked";
    }

    engine::Engine& Eng() { return *_engine; }
    engine::TweenManager& Manager() { return _engine->Tweens(); }
    void SetTimeScale(float scale) { _engine->Clock().SetTimeScale(scale); }

    engine::GameObject* Create(std::string name, engine::Vec3 position = {},
                               engine::GameObject* parent = nullptr) {
        engine::GameObject* object = _engine->GetScene().CreateObject(std::move(name), parent);
        object->GetTransform().SetLocalPosition(position);
        return object;
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            _engine->Frame(FrameTime);
        }
    }

    static float X(engine::GameObject* object) { return object->GetTransform().Position().x; }

private:
    std::size_t _liveAtStart;
    std::optional<engine::Engine> _engine;
};

} // namespace tweentest
