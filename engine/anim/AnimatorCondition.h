/*
 * Describes one test that a transition makes on a parameter: the parameter's name, the kind of
 * test and the number to compare with. The factory functions pair each mode with a fitting
 * threshold. The name is only resolved, and the type checked, when the transition is added to a
 * controller.
 */
#pragma once

#include <string>

#include "engine/anim/AnimatorParameter.h"

namespace engine {

// What a condition tests; each mode applies to one parameter type.
enum class ConditionMode {
    TriggerSet,
    BoolIs,
    IntEquals,
    IntNotEqual,
    IntGreater,
    IntLess,
    FloatGreater,
    FloatLess
};

// One test of a transition on a parameter, by the parameter's name.
struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::TriggerSet;
    // Unused by TriggerSet; 1 or 0 for BoolIs.
    double threshold = 0;

    static AnimatorCondition TriggerSet(std::string parameter) {
        return {std::move(parameter), ConditionMode::TriggerSet, 0};
    }
    static AnimatorCondition BoolIs(std::string parameter, bool value) {
        return {std::move(parameter), ConditionMode::BoolIs, value ? 1.0 : 0.0};
    }
    // A double holds a 32-bit int exactly, so the equality tests are exact.
    static AnimatorCondition IntEquals(std::string parameter, int value) {
        return {std::move(parameter), ConditionMode::IntEquals, static_cast<double>(value)};
    }
    static AnimatorCondition IntNotEqual(std::string parameter, int value) {
        return {std::move(parameter), ConditionMode::IntNotEqual, static_cast<double>(value)};
    }
    static AnimatorCondition IntGreater(std::string parameter, int value) {
        return {std::move(parameter), ConditionMode::IntGreater, static_cast<double>(value)};
    }
    static AnimatorCondition IntLess(std::string parameter, int value) {
        return {std::move(parameter), ConditionMode::IntLess, static_cast<double>(value)};
    }
    // Widening a float is exact as well, so a parameter set to the same float is neither greater
    // nor less.
    static AnimatorCondition FloatGreater(std::string parameter, float value) {
        return {std::move(parameter), ConditionMode::FloatGreater, static_cast<double>(value)};
    }
    static AnimatorCondition FloatLess(std::string parameter, float value) {
        return {std::move(parameter), ConditionMode::FloatLess, static_cast<double>(value)};
    }

    // The parameter type the mode tests.
    AnimatorParameterType ParameterType() const;
    // Takes the parameter's current value; the caller looks it up.
    bool Holds(double value) const;
};

} // namespace engine
