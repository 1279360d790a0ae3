/*
 * Tells which parameter type a condition's mode tests and whether the condition holds for a value.
 * Values of each type arrive as doubles, with bools as 0 or 1.
 */
#include "engine/anim/AnimatorCondition.h"

namespace engine {

AnimatorParameterType AnimatorCondition::ParameterType() const {
    switch (mode) {
    case ConditionMode::TriggerSet:
        return AnimatorParameterType::Trigger;
    case ConditionMode::BoolIs:
        return AnimatorParameterType::Bool;
    case ConditionMode::IntEquals:
    case ConditionMode::IntNotEqual:
    case ConditionMode::IntGreater:
    case ConditionMode::IntLess:
        return AnimatorParameterType::Int;
    case ConditionMode::FloatGreater:
    case ConditionMode::FloatLess:
        return AnimatorParameterType::Float;
    }
    // Reached only by a value outside the enumeration, as the switch covers each named mode.
    return AnimatorParameterType::Trigger;
}

// Greater and less are strict: IntGreater with threshold 3 fails at 3 and holds at 4.
bool AnimatorCondition::Holds(double value) const {
    switch (mode) {
    case ConditionMode::TriggerSet:
        return value != 0;
    case ConditionMode::BoolIs:
    case ConditionMode::IntEquals:
        return value == threshold;
    case ConditionMode::IntNotEqual:
        return value != threshold;
    case ConditionMode::IntGreater:
    case ConditionMode::FloatGreater:
        return value > threshold;
    case ConditionMode::IntLess:
    case ConditionMode::FloatLess:
        return value < threshold;
    }
    return false;
}

} // namespace engine
