#include "engine/time/Routine.h"

#include "engine/core/Engine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

void Routine::await_suspend(Handle parent) noexcept {
    Handle child = Release();
    child.promise().wait = {WaitCondition::Kind::Start};
    parent.promise().child = child;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitCondition::Kind::GameTime, Engine::Get().Clock().Time() + seconds};
}

void WaitForRealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitCondition::Kind::RealTime, Engine::Get().Clock().RealTime() + seconds};
}

} // namespace engine
