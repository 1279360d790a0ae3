/*
 * Checks who gets called when an event is raised: listeners run in subscription order, and a
 * Subscription that is destroyed, reset or moved from decides whether its listener still counts.
 * Listeners write into locals captured by reference, and the tests compare what was collected.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"

using testing::ElementsAre;

namespace {

TEST(EventTest, ListenersAreCalledInSubscriptionOrderUntilTheirSubscriptionGoes) {
    engine::Event<int> changed;
    std::vector<int> calls;
    engine::Subscription first = changed.Subscribe([&](int value) { calls.push_back(value); });
    std::optional<engine::Subscription> second =
        changed.Subscribe([&](int value) { calls.push_back(value * 10); });
    changed.Raise(1);
    // Emptying the optional destroys the Subscription, and that alone cancels the listener, so
    // raising 2 adds 2 but not 20.
    second.reset();
    changed.Raise(2);
    EXPECT_THAT(calls, ElementsAre(1, 10, 2));
    EXPECT_EQ(changed.ListenerCount(), 1u);
}

TEST(EventTest, AListenerCancelledDuringARaiseIsNotCalledAndOneAddedThenWaitsForTheNext) {
    engine::Event<> raised;
    std::vector<const char*> calls;
    engine::Subscription later;
    engine::Subscription added;
    engine::Subscription first = raised.Subscribe([&] {
        calls.push_back("first");
        later.Reset();
        // The size is 1 only in the first raise; by the second it is already 2, so just one extra
        // listener is ever added.
        if (calls.size() == 1) {
            added = raised.Subscribe([&] { calls.push_back("added"); });
        }
    });
    later = raised.Subscribe([&] { calls.push_back("later"); });
    raised.Raise();
    raised.Raise();
    EXPECT_THAT(calls, ElementsAre("first", "first", "added"));
}

TEST(EventTest, ASubscriptionMayOutliveItsEventAndMovesWithItsOwner) {
    engine::Subscription kept;
    int calls = 0;
    {
        auto event = std::make_unique<engine::Event<>>();
        engine::Subscription original = event->Subscribe([&] { ++calls; });
        kept = std::move(original);
        original.Reset(); // moved from: cancels nothing
        event->Raise();
    }
    // The event is gone by now, so Reset has to cope without it.
    kept.Reset();
    EXPECT_EQ(calls, 1);
}

} // namespace
