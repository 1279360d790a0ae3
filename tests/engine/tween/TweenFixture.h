/*
 * Shared base for the tween tests: it adds positioned object creation, time scaling and access to
 * the tween manager to the engine fixture, plus a component whose opacity can be faded.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EngineFixture.h"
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

    // Public so that a test's own setter can write it without going through SetAlpha.
    float alpha = 1;
};

// The engine fixture with tween helpers.
class TweenFixture : public enginetest::EngineFixture {
protected:
    engine::TweenManager& Manager() { return engine::TweenManager::Of(Eng()); }
    void SetTimeScale(float scale) { Eng().Clock().SetTimeScale(scale); }

    engine::GameObject* Create(std::string name, engine::Vec3 position = {},
                               engine::GameObject* parent = nullptr) {
        // This Create hides the inherited one, so the base class is named explicitly.
        engine::GameObject* object = EngineFixture::Create(std::move(name), parent);
        // The position is relative to the parent, whereas X reads the world position.
        object->GetTransform().SetLocalPosition(position);
        return object;
    }

    static float X(engine::GameObject* object) { return object->GetTransform().Position().x; }
};

} // namespace tweentest
