#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class AnimatorParameterType { Trigger, Int, Bool, Float };

constexpr std::string_view ParameterTypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Trigger:
        return "trigger";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Float:
        return "float";
    }
    return "?";
}

// A named input of a state machine with its starting value. Values of every type are held as a double
// (ints exactly; bools and triggers as 0 or 1).
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    double defaultValue = 0;

    static AnimatorParameter Trigger(std::string name) {
        return {std::move(name), AnimatorParameterType::Trigger, 0};
    }
    static AnimatorParameter Int(std::string name, int value = 0) {
        return {std::move(name), AnimatorParameterType::Int, static_cast<double>(value)};
    }
    static AnimatorParameter Bool(std::string name, bool value = false) {
        return {std::move(name), AnimatorParameterType::Bool, value ? 1.0 : 0.0};
    }
    static AnimatorParameter Float(std::string name, float value = 0) {
        return {std::move(name), AnimatorParameterType::Float, static_cast<double>(value)};
    }
};

} // namespace engine
