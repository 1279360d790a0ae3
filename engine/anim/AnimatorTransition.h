#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace engine {

// A way from one state (or from whichever state is playing) to another, by state names. It is taken once all
// its conditions hold and, with an exit time, once the source state's normalized time has reached it (on a
// looping state an exit time below 1 comes round again on every lap).
struct AnimatorTransition {
    std::string from;
    bool fromAnyState = false;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    // Seconds of cross-fade from the pose at the moment of the transition; 0 cuts.
    float duration = 0;
    // An any-state transition may restart the state it leads to only if this is set.
    bool canTransitionToSelf = false;

    static AnimatorTransition Between(std::string fromState, std::string toState) {
        AnimatorTransition t;
        t.from = std::move(fromState);
        t.to = std::move(toState);
        return t;
    }
    static AnimatorTransition FromAnyState(std::string toState) {
        AnimatorTransition t;
        t.fromAnyState = true;
        t.to = std::move(toState);
        return t;
    }
    AnimatorTransition& When(AnimatorCondition condition) {
        conditions.push_back(std::move(condition));
        return *this;
    }
    AnimatorTransition& WithExitTime(float normalizedTime) {
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorTransition& WithDuration(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorTransition& AllowTransitionToSelf(bool allow = true) {
        canTransitionToSelf = allow;
        return *this;
    }
};

} // namespace engine
