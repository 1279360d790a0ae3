#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/ErrorReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace animtest {

constexpr double FrameTime = 1.0 / 60;

// One call of an animation event as a receiver saw it.
struct EventCall {
    std::string name;
    std::uint64_t frame;
    std::string state;
};

// Records the events it is registered for, with the frame and the animator's state at the call, then runs the
// event's hook if it has one.
class EventRecorder : public engine::Component, public engine::AnimationEventReceiver {
public:
    EventRecorder(std::vector<EventCall>& calls, std::vector<std::string> names) : _calls(&calls) {
        for (std::string& name : names) {
            const std::string recorded = name;
            RegisterAnimationEvent(std::move(name), [this, recorded] { Record(recorded); });
        }
    }

    std::function<void(const std::string&)> hook;

private:
    void Record(const std::string& name) {
        const engine::Animator* animator = GetGameObject().GetComponent<engine::Animator>();
        _calls->push_back({name, engine::Engine::Get().Clock().FrameCount(),
                           animator != nullptr ? animator->CurrentStateName() : std::string()});
        if (hook) {
            hook(name);
        }
    }

    std::vector<EventCall>* _calls;
};

// A clip with a rotation key pair on the root, so that it has a length, and the given events.
inline engine::AnimationClip TimedClip(std::string name, float length,
                                       std::vector<std::pair<float, std::string>> events = {}) {
    engine::AnimationClip clip(std::move(name));
    clip.AnimateRotation("", {{0, 0}, {length, 90}});
    for (auto& [time, event] : events) {
        clip.AddEvent(time, std::move(event));
    }
    return clip;
}

// One state per clip, named as the clip.
inline void AddStateOf(engine::AnimatorController& controller, engine::AnimationClip clip, bool loop,
                       float speed = 1) {
    const std::string name = clip.Name();
    controller.AddClip(std::move(clip));
    controller.AddState({name, name, speed, loop});
}

// The engine fixture with animation helpers.
class AnimFixture : public enginetest::EngineFixture {
protected:
    engine::Animator* Animate(engine::GameObject* object, engine::AnimatorController controller) {
        return object->AddComponent<engine::Animator>(
            std::make_shared<const engine::AnimatorController>(std::move(controller)));
    }
    EventRecorder* Record(engine::GameObject* object, std::vector<std::string> names) {
        return object->AddComponent<EventRecorder>(calls, std::move(names));
    }
    std::vector<std::string> CallNames() const {
        std::vector<std::string> names;
        for (const EventCall& call : calls) {
            names.push_back(call.name);
        }
        return names;
    }

    std::uint64_t Frame() { return Eng().Clock().FrameCount(); }

    std::vector<EventCall> calls;
};

inline bool LogContains(std::string_view text) {
    return engine::Log::Recent().find(text) != std::string::npos;
}

} // namespace animtest
