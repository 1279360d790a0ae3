#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/DelayedCallScheduler.h"
#include "engine/core/GameClock.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

// The stages of one frame, in order. Systems (input, physics, tweens, animation, rendering) hook into their
// stage; the scene's own stages (start, update, late update, end of frame) are run by the engine itself.
enum class FrameStage {
    Input,
    Physics,
    Update,
    Routines,
    LateUpdate,
    Tweens,
    Animation,
    EndOfFrame,
    Render,
    Count
};

// The running engine: clock, scene, routines, delayed calls and the frame loop. One exists at a time;
// Engine::Get() reaches it.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* TryGet();

    GameClock& Clock() { return _clock; }
    const GameClock& Clock() const { return _clock; }
    Scene& GetScene() { return *_scene; }
    RoutineScheduler& Routines() { return _routines; }
    DelayedCallScheduler& DelayedCalls() { return _delayedCalls; }

    // Adds work to a stage; handlers of one stage run in the order they were added.
    void AddStageHandler(FrameStage stage, std::function<void()> handler);

    // Runs one frame of the given real duration.
    void Frame(double realDelta);
    // Frame pacing of windowed runs; headless runs always step a fixed 1/60 s.
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

private:
    void RunHandlers(FrameStage stage);

    GameClock _clock;
    RoutineScheduler _routines{_clock};
    DelayedCallScheduler _delayedCalls{_clock};
    std::array<std::vector<std::function<void()>>, static_cast<std::size_t>(FrameStage::Count)> _handlers;
    // Declared last so it goes first: OnDestroy handlers may still use the schedulers.
    std::unique_ptr<Scene> _scene;
    int _targetFrameRate = 60;
    bool _quitRequested = false;
};

// The engine's clock, for code that only needs time.
inline GameClock& Clock() {
    return Engine::Get().Clock();
}

} // namespace engine
