#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorCondition.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"

namespace engine {

// The data of a state machine: parameters, clips, states, transitions and the entry state. Built once (in
// code or from JSON) and shared, read-only, by every Animator that plays it; names are resolved to indexes as
// parts are added, so each part must come after the parts it names. Faults throw AnimationDataError.
class AnimatorController {
public:
    // A condition with its parameter resolved.
    struct Condition {
        std::size_t parameter;
        AnimatorCondition rule;
    };
    // A transition with its states and parameters resolved.
    struct Transition {
        std::size_t target;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        float duration;
        bool canTransitionToSelf;
    };
    // A state with its clip resolved and the transitions that leave it, in the order they were added.
    struct State {
        std::string name;
        std::size_t clip;
        float speed;
        bool loop;
        std::vector<Transition> transitions;
    };

    // Reads a controller:
    //   {"parameters": [{"name": "attack", "type": "trigger"}, {"name": "success", "type": "int", "default":
    //   0},
    //                   {"name": "rider", "type": "bool"}, {"name": "aim", "type": "float", "default": 0.5}],
    //    "clips": [<clip, see AnimationClip::FromJson>, ...],
    //    "states": [{"name": "Idle", "clip": "Idle", "speed": 1, "loop": true}, ...],
    //    "entry": "Idle",
    //    "transitions": [{"from": "Idle", "to": "Throw", "conditions": [{"parameter": "attack"}]},
    //                    {"from": "Throw", "to": "Idle", "exitTime": 1, "duration": 0},
    //                    {"anyState": true, "to": "Cheer", "conditions": [{"parameter": "success", "equals":
    //                    1}],
    //                     "canTransitionToSelf": false}]}
    // A condition names its parameter and, except for a trigger, one test: "is" (bool), "equals", "notEqual",
    // "greater", "less" (int), "greater", "less" (float). "entry" defaults to the first state.
    static AnimatorController FromJson(const nlohmann::json& json);

    AnimatorController& AddParameter(AnimatorParameter parameter);
    AnimatorController& AddClip(AnimationClip clip);
    AnimatorController& AddState(const AnimatorState& state);
    AnimatorController& AddTransition(const AnimatorTransition& transition);
    AnimatorController& SetEntryState(std::string_view name);

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimationClip>& Clips() const { return _clips; }
    const std::vector<State>& States() const { return _states; }
    // Checked before the playing state's own transitions.
    const std::vector<Transition>& AnyStateTransitions() const { return _anyStateTransitions; }
    std::size_t EntryState() const { return _entryState; }

    std::optional<std::size_t> FindParameter(std::string_view name) const;
    std::optional<std::size_t> FindClip(std::string_view name) const;
    std::optional<std::size_t> FindState(std::string_view name) const;

private:
    std::size_t RequireState(std::string_view name) const;
    Condition Resolve(const AnimatorCondition& condition) const;

    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimationClip> _clips;
    std::vector<State> _states;
    std::vector<Transition> _anyStateTransitions;
    std::size_t _entryState = 0;
};

} // namespace engine
