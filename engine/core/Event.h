#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A subscription to an Event: the handler is called until this is destroyed or reset, so a listener keeps
// it as a member and stops listening when it goes. Safe to outlive the event.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _cancel = std::exchange(other._cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset() {
        if (_cancel) {
            std::exchange(_cancel, {})();
        }
    }

private:
    std::function<void()> _cancel;
};

// A change a model announces: listeners subscribe, and are called in the order they subscribed. A handler
// may subscribe or cancel others while the event is raised; one cancelled during a raise is not called.
template <typename... Args> class Event {
public:
    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> handler) {
        const std::uint64_t id = ++_state->nextId;
        _state->handlers.push_back(Handler{id, std::move(handler)});
        std::weak_ptr<State> state = _state;
        return Subscription([state, id] {
            if (auto alive = state.lock()) {
                std::erase_if(alive->handlers, [id](const Handler& handler) { return handler.id == id; });
            }
        });
    }

    void Raise(Args... args) const {
        // A copy, so handlers may change the list; each is checked again before it is called.
        const std::vector<Handler> handlers = _state->handlers;
        for (const Handler& handler : handlers) {
            if (IsSubscribed(handler.id)) {
                handler.call(args...);
            }
        }
    }

    std::size_t ListenerCount() const { return _state->handlers.size(); }

private:
    struct Handler {
        std::uint64_t id;
        std::function<void(Args...)> call;
    };
    struct State {
        std::vector<Handler> handlers;
        std::uint64_t nextId = 0;
    };

    bool IsSubscribed(std::uint64_t id) const {
        for (const Handler& handler : _state->handlers) {
            if (handler.id == id) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace engine
