/*
 * Checks a local clock that either reads the system time or, once given an override, stands at
 * that time until Advance moves it. Most tests set an override, which makes results exact; the one
 * that reads the system time brackets the clock between two independent readings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/core/LocalClock.h"

using engine::DateTime;
using engine::LocalClock;

namespace {

DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime::FromParts(year, month, day, hour, minute, second).value();
}

// The system's local time to the second, read independently of the clock.
DateTime SystemSecond() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, and it may report second 60 for a
    // leap second, which is cut back to 59 here.
    return At(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
              std::min(local.tm_sec, 59));
}

} // namespace

TEST(LocalClockTest, OverrideStartsAtTheGivenTimeAndMovesOnlyWhenAdvanced) {
    LocalClock clock;
    const DateTime start = At(2024, 2, 28, 23, 59, 30);
    clock.SetOverride(start);
    EXPECT_TRUE(clock.HasOverride());
    EXPECT_EQ(clock.Now(), start);
    EXPECT_EQ(clock.Now(), start);

    // One minute of headless frames carries the clock over the leap day's midnight.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        clock.Advance(1.0 / 60.0);
    }
    EXPECT_EQ(clock.Now().Format(), "2024-02-29 00:00:30");
    // A sixtieth of a second is not exact in binary, so 3600 steps may end one tick away from the
    // full minute.
    EXPECT_LE(std::llabs((clock.Now() - start).Ticks() - 60 * engine::TimeSpan::TicksPerSecond), 1);
}

TEST(LocalClockTest, AdvanceIgnoresBackwardAndNonFiniteTime) {
    LocalClock clock;
    const DateTime start = At(2030, 1, 1);
    clock.SetOverride(start);
    clock.Advance(-10.0);
    clock.Advance(NAN);
    clock.Advance(INFINITY);
    EXPECT_EQ(clock.Now(), start);
    clock.Advance(2.5);
    EXPECT_EQ(clock.Now(), start.AddSeconds(2.5));
}

TEST(LocalClockTest, NewOverrideRestartsTheAdvance) {
    LocalClock clock;
    clock.SetOverride(At(2024, 1, 1));
    clock.Advance(100.0);
    clock.SetOverride(At(2025, 6, 1, 12, 0, 0));
    // The 100 seconds advanced under the old override must not carry over.
    EXPECT_EQ(clock.Now(), At(2025, 6, 1, 12, 0, 0));
}

TEST(LocalClockTest, WithoutOverrideReadsTheSystemLocalTime) {
    LocalClock clock;
    clock.SetOverride(At(2001, 1, 1));
    clock.ClearOverride();
    EXPECT_FALSE(clock.HasOverride());
    // With no override in place, even a year's advance must leave the system time as read.
    clock.Advance(86400.0 * 365);

    const DateTime before = SystemSecond();
    const DateTime now = clock.Now();
    const DateTime after = SystemSecond();
    if (after < before) {
        GTEST_SKIP() << "the local time went back during the test (daylight saving change)";
    }
    EXPECT_GE(now, before);
    // SystemSecond drops fractions but Now may keep them: with after at 12:00:05, a reading of
    // 12:00:05.7 is still right.
    EXPECT_LT(now, after.AddSeconds(1));
}

TEST(LocalClockTest, SharedIsOneInstanceSeparateFromPrivateClocks) {
    EXPECT_EQ(&LocalClock::Shared(), &LocalClock::Shared());
    LocalClock privateClock;
    privateClock.SetOverride(At(2024, 1, 1));
    EXPECT_FALSE(LocalClock::Shared().HasOverride());
}
