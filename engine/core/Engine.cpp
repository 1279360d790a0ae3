#include "engine/core/Engine.h"

#include <stdexcept>

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : _scene(std::make_unique<Scene>(_clock)) {
    if (g_current != nullptr) {
        throw std::logic_error("only one engine may run at a time");
    }
    g_current = this;
}

Engine::~Engine() {
    // OnDestroy handlers run inside the scene's destructor and may still reach the scene through
    // Engine::Get(); unique_ptr::reset would clear the pointer before they run, so delete, then release.
    _scene.get_deleter()(_scene.get());
    _scene.release();
    g_current = nullptr;
}

Engine& Engine::Get() {
    if (g_current == nullptr) {
        throw std::logic_error("no engine is running");
    }
    return *g_current;
}

Engine* Engine::TryGet() {
    return g_current;
}

void Engine::AddStageHandler(FrameStage stage, std::function<void()> handler) {
    _handlers[static_cast<std::size_t>(stage)].push_back(std::move(handler));
}

void Engine::RunHandlers(FrameStage stage) {
    // A handler may add handlers, which can move the list: walk it by index and call a copy.
    const auto& handlers = _handlers[static_cast<std::size_t>(stage)];
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        std::function<void()> handler = handlers[i];
        handler();
    }
}

void Engine::Frame(double realDelta) {
    _clock.BeginFrame(realDelta);
    RunHandlers(FrameStage::Input);
    RunHandlers(FrameStage::Physics);
    _scene->RunStart();
    _scene->RunUpdate();
    RunHandlers(FrameStage::Update);
    _routines.Tick();
    _delayedCalls.Tick();
    RunHandlers(FrameStage::Routines);
    _scene->RunLateUpdate();
    RunHandlers(FrameStage::LateUpdate);
    RunHandlers(FrameStage::Tweens);
    RunHandlers(FrameStage::Animation);
    RunHandlers(FrameStage::EndOfFrame);
    _scene->EndOfFrame();
    RunHandlers(FrameStage::Render);
}

} // namespace engine
