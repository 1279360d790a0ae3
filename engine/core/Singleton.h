#pragma once

#include <atomic>
#include <mutex>

namespace engine {

// Base of plain managers: the instance is made on first use under a lock (tested again once the lock is
// held) and never destroyed, so references to it stay valid for the whole run.
template <typename T> class Singleton {
public:
    static T& Instance() {
        T* instance = _instance.load(std::memory_order_acquire);
        if (instance == nullptr) {
            std::lock_guard<std::mutex> guard(_syslock);
            instance = _instance.load(std::memory_order_relaxed);
            if (instance == nullptr) {
                instance = new T();
                _instance.store(instance, std::memory_order_release);
            }
        }
        return *instance;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _syslock;
};

} // namespace engine
