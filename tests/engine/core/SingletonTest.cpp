/*
 * Checks that a singleton is constructed once even when many threads ask for it together, and that
 * each type has its own instance.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/Singleton.h"

namespace {

// Atomic because a broken guard would let several threads run the constructor at once, and the
// count must still be right then.
std::atomic<int> g_constructions{0};

class Registry : public engine::Singleton<Registry> {
public:
    int value = 0;

private:
    // Lets the base class call the private constructor, which other code cannot.
    friend class engine::Singleton<Registry>;
    Registry() {
        ++g_constructions;
        // Widen the window in which a second thread could slip past an unguarded check.
        std::this_thread::yield();
    }
};

class OtherRegistry : public engine::Singleton<OtherRegistry> {
private:
    friend class engine::Singleton<OtherRegistry>;
    OtherRegistry() = default;
};

TEST(SingletonTest, EveryThreadRequestingAtOnceGetsTheSameSingleInstance) {
    constexpr int ThreadCount = 16;
    // Holds every thread until all sixteen have arrived, so that the first requests come as close
    // together as possible.
    std::latch ready(ThreadCount);
    std::vector<const Registry*> seen(ThreadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < ThreadCount; ++i) {
        threads.emplace_back([&, i] {
            ready.arrive_and_wait();
            // Each thread writes only its own slot of a vector sized beforehand, so no lock is
            // needed; the joins make the results visible to the checks.
            seen[i] = &Registry::Instance();
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(g_constructions.load(), 1);
    EXPECT_EQ(std::set<const Registry*>(seen.begin(), seen.end()).size(), 1u);

    Registry::Instance().value = 7;
    EXPECT_EQ(seen[0]->value, 7);
    EXPECT_EQ(g_constructions.load(), 1);
}

TEST(SingletonTest, EachTypeHasItsOwnInstance) {
    const void* a = &Registry::Instance();
    const void* b = &OtherRegistry::Instance();
    EXPECT_NE(a, b);
    EXPECT_EQ(&OtherRegistry::Instance(), b);
}

} // namespace
