/*
 * Destroys a coroutine frame along with the Routine that holds it, unless awaiting has passed the
 * frame on through the parent's promise.
 */
#include "engine/time/Routine.h"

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
    // Release empties this Routine, so its destructor leaves the child's frame alone.
    Handle child = Release();
    child.promise().wait = {WaitCondition::Kind::Start};
    parent.promise().child = child;
}

} // namespace engine
