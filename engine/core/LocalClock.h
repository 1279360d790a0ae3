#pragma once

#include <optional>

#include "engine/core/DateTime.h"

namespace engine {

// The device's local date and time, the one source every date reader uses. By default it reads the
// system clock; with an override (the --now option) it starts at a given time and moves on only as the
// engine advances it with the real frame time, so day and hour logic can be tested repeatably.
class LocalClock {
public:
    // The game's clock.
    static LocalClock& Shared();

    DateTime Now() const;

    void SetOverride(DateTime start);
    void ClearOverride();
    bool HasOverride() const { return _start.has_value(); }

    // Called by the engine once a frame with the real (unscaled) frame time; only moves an override.
    // Negative or non-finite times are ignored: the clock never runs backwards.
    void Advance(double realSeconds);

private:
    static DateTime SystemNow();

    std::optional<DateTime> _start;
    double _advancedSeconds = 0.0;
};

} // namespace engine
