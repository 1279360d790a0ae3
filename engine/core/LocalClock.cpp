/*
 * Answers what the local date and time is, either from the system clock or from an override, whose
 * start stays fixed while Advance adds up the seconds passed since.
 */
#include "engine/core/LocalClock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/core/Log.h"

namespace engine {

LocalClock& LocalClock::Shared() {
    static LocalClock clock;
    return clock;
}

DateTime LocalClock::Now() const {
    if (_start) {
        return _start->AddSeconds(_advancedSeconds);
    }
    return SystemNow();
}

void LocalClock::SetOverride(DateTime start) {
    _start = start;
    _advancedSeconds = 0.0;
}

void LocalClock::ClearOverride() {
    _start.reset();
    _advancedSeconds = 0.0;
}

void LocalClock::Advance(double realSeconds) {
    // Without an override nothing is added up, and the comparison leaves out zero and negative
    // times.
    if (_start && std::isfinite(realSeconds) && realSeconds > 0.0) {
        _advancedSeconds += realSeconds;
    }
}

DateTime LocalClock::SystemNow() {
    timespec now{};
    std::tm local{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0 || localtime_r(&now.tv_sec, &local) == nullptr) {
        Log::Error("cannot read the local time");
        return DateTime();
    }
    // A leap second (tm_sec 60) is folded into the last ordinary second of its minute.
    const auto whole = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                           local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
    if (!whole) {
        Log::Error("local time out of the calendar range: year {}", local.tm_year + 1900);
        return DateTime();
    }
    // Ticks are 100 ns long, so the nanoseconds are divided by 100: 250,000,000 ns adds 2,500,000
    // ticks to the whole second.
    return DateTime::FromTicks(whole->Ticks() + now.tv_nsec / 100);
}

} // namespace engine
