#pragma once

// The build switch for a debug configuration (more gold and every item owned from the start). Off in
// every shipped build; each place that reads it takes its normal branch then.
struct DebugSwitch {
    static constexpr bool IsDebug = false;
};
