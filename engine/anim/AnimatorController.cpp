/*
 * Builds and checks the data an Animator plays, either from JSON or through chained Add calls.
 * FromJson reads each item into a plain description and hands it to the same Add methods, so both
 * ways keep the same rules, and a broken rule throws AnimationDataError. Names are turned into
 * indices as items are added, which fixes the order: clips before the states that play them,
 * parameters and states before the transitions that use them. The shown methods only append, so an
 * index once given out stays valid.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationDataError.h"
#include "engine/anim/JsonFieldReader.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Needs a public `name` member. Linear, which matters little here because the animator works with
// the resolved indices while it plays.
template <typename T>
std::optional<std::size_t> FindByName(const std::vector<T>& items, std::string_view name) {
    auto it = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
    if (it == items.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - items.begin());
}

// Compares with ParameterTypeName, so the spelling accepted in JSON is the same one that messages
// print.
AnimatorParameterType ReadParameterType(const JsonFieldReader& fields) {
    const std::string type = fields.RequiredString("type");
    for (AnimatorParameterType t : {AnimatorParameterType::Trigger, AnimatorParameterType::Int,
                                    AnimatorParameterType::Bool, AnimatorParameterType::Float}) {
        if (type == ParameterTypeName(t)) {
            return t;
        }
    }
    // No return follows, so this relies on FailAt not returning; the same goes for the other
    // readers that end in a Fail call.
    fields.FailAt("type", fmt::format("is \"{}\"; it must be trigger, int, bool or float", type));
}

AnimatorParameter ReadParameter(const JsonFieldReader& fields) {
    std::string name = fields.RequiredString("name");
    switch (ReadParameterType(fields)) {
    case AnimatorParameterType::Trigger:
        if (fields.Has("default")) {
            fields.FailAt("default", "is not allowed: a trigger starts unset");
        }
        return AnimatorParameter::Trigger(std::move(name));
    case AnimatorParameterType::Int:
        return AnimatorParameter::Int(std::move(name),
                                      fields.Has("default") ? fields.RequiredInteger("default") : 0);
    case AnimatorParameterType::Bool:
        return AnimatorParameter::Bool(std::move(name), fields.Bool("default", false));
    case AnimatorParameterType::Float:
        // The lower bound is written as -max() because min() of a float is the smallest positive
        // normal number, which would shut out negative defaults.
        return AnimatorParameter::Float(std::move(name),
                                        fields.Number("default", 0.0f, -std::numeric_limits<float>::max()));
    }
    fields.Fail("unknown parameter type");
}

// The clip stays a name here; AddState looks it up.
AnimatorState ReadState(const JsonFieldReader& fields) {
    AnimatorState state;
    state.name = fields.RequiredString("name");
    state.clip = fields.RequiredString("clip");
    state.speed = fields.Number("speed", 1.0f, 0.0f);
    state.loop = fields.Bool("loop", false);
    return state;
}

// ReadTransition lists the same keys as the ones a condition may have; a new test belongs in both
// places.
constexpr std::array<std::string_view, 5> ConditionTests{"is", "equals", "notEqual", "greater", "less"};

// The one test a condition on a bool, int or float parameter carries, checked against the parameter's type.
AnimatorCondition ReadComparison(const JsonFieldReader& fields, std::string name,
                                 AnimatorParameterType type) {
    // All tests present are gathered first, so that none and several are both refused. A range
    // such as above 1 and below 5 takes two conditions on the same parameter, since all conditions
    // of a transition must hold.
    std::vector<std::string_view> present;
    for (std::string_view test : ConditionTests) {
        if (fields.Has(test)) {
            present.push_back(test);
        }
    }
    // Only the wording for error messages; the branches below decide what is accepted.
    const std::string_view allowed = type == AnimatorParameterType::Bool ? "\"is\""
                                     : type == AnimatorParameterType::Int
                                         ? "\"equals\", \"notEqual\", \"greater\" or \"less\""
                                         : "\"greater\" or \"less\"";
    if (present.size() != 1) {
        fields.Fail(fmt::format("a condition on the {} parameter \"{}\" needs exactly one test: {}",
                                ParameterTypeName(type), name, allowed));
    }
    const std::string_view test = present.front();
    if (type == AnimatorParameterType::Bool && test == "is") {
        // The key is known to be present, so the fallback is not used.
        return AnimatorCondition::BoolIs(std::move(name), fields.Bool("is", true));
    }
    if (type == AnimatorParameterType::Int) {
        const int value = fields.RequiredInteger(test);
        if (test == "equals") {
            return AnimatorCondition::IntEquals(std::move(name), value);
        }
        if (test == "notEqual") {
            return AnimatorCondition::IntNotEqual(std::move(name), value);
        }
        if (test == "greater") {
            return AnimatorCondition::IntGreater(std::move(name), value);
        }
        if (test == "less") {
            return AnimatorCondition::IntLess(std::move(name), value);
        }
    }
    if (type == AnimatorParameterType::Float && (test == "greater" || test == "less")) {
        const float value = fields.RequiredNumber(test, -std::numeric_limits<float>::max());
        return test == "greater" ? AnimatorCondition::FloatGreater(std::move(name), value)
                                 : AnimatorCondition::FloatLess(std::move(name), value);
    }
    // Reached when the single test does not suit the type, such as "equals" on a float. The name
    // is still intact, because each move above is part of a return.
    fields.FailAt(test, fmt::format("does not apply to the {} parameter \"{}\"; use {}",
                                    ParameterTypeName(type), name, allowed));
}

// The parameter's type decides which keys are allowed, so the controller must already hold its
// parameters.
AnimatorCondition ReadCondition(const JsonFieldReader& fields, const AnimatorController& controller) {
    std::string name = fields.RequiredString("parameter");
    const std::optional<std::size_t> index = controller.FindParameter(name);
    if (!index) {
        fields.FailAt("parameter", fmt::format("names no parameter: \"{}\"", name));
    }
    const AnimatorParameterType type = controller.Parameters()[*index].type;
    if (type != AnimatorParameterType::Trigger) {
        return ReadComparison(fields, std::move(name), type);
    }
    // For a trigger, naming the parameter is the whole condition.
    for (std::string_view test : ConditionTests) {
        if (fields.Has(test)) {
            fields.FailAt(test,
                          fmt::format("is not allowed: \"{}\" is a trigger, tested by being set", name));
        }
    }
    return AnimatorCondition::TriggerSet(std::move(name));
}

AnimatorTransition ReadTransition(const JsonFieldReader& fields, const AnimatorController& controller) {
    AnimatorTransition transition;
    transition.fromAnyState = fields.Bool("anyState", false);
    // The two flags must differ. With both given this compares true with true, with neither false
    // with false, and both cases fail; an explicit "anyState": false beside "from" is accepted.
    if (transition.fromAnyState == fields.Has("from")) {
        fields.Fail("needs either \"from\" (a state name) or \"anyState\": true");
    }
    // Not looked at by AddTransition when the transition is an any-state one.
    transition.from = fields.String("from", "");
    transition.to = fields.RequiredString("to");
    // Stays empty when the field is absent, and the transition then does not wait for any point of
    // the clip.
    transition.exitTime = fields.OptionalNumber("exitTime", 0.0f);
    transition.duration = fields.Number("duration", 0.0f, 0.0f);
    transition.canTransitionToSelf = fields.Bool("canTransitionToSelf", false);
    const Json& conditions = fields.Array("conditions");
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const JsonFieldReader condition(conditions[i], JsonFieldReader::Item(fields.PlaceOf("conditions"), i),
                                        {"parameter", "is", "equals", "notEqual", "greater", "less"});
        transition.conditions.push_back(ReadCondition(condition, controller));
    }
    return transition;
}

// Calls read(item reader) for each object of an array field.
template <typename Fn>
void ForEachItem(const JsonFieldReader& fields, std::string_view key,
                 std::initializer_list<std::string_view> allowed, Fn&& read) {
    const Json& items = fields.Array(key);
    for (std::size_t i = 0; i < items.size(); ++i) {
        read(JsonFieldReader(items[i], JsonFieldReader::Item(fields.PlaceOf(key), i), allowed));
    }
}

} // namespace

// The sections are read in order of dependence, not in the order they have in the document. An
// error leaves by exception, so the caller gets a complete controller or none.
AnimatorController AnimatorController::FromJson(const Json& json) {
    const JsonFieldReader fields(json, "", {"parameters", "clips", "states", "entry", "transitions"});
    AnimatorController controller;
    ForEachItem(fields, "parameters", {"name", "type", "default"}, [&](const JsonFieldReader& item) {
        AnimatorParameter parameter = ReadParameter(item);
        // AddParameter knows only the parameter, not where it stands in the document; running it
        // inside Within ties its errors to this item.
        item.Within([&] { controller.AddParameter(std::move(parameter)); });
    });
    const Json& clips = fields.Array("clips");
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const std::string place = JsonFieldReader::Item("clips", i);
        // Outside the try block because it is given the place itself; inside, the place would be
        // put in front a second time.
        AnimationClip clip = AnimationClip::FromJson(clips[i], place);
        try {
            controller.AddClip(std::move(clip));
        } catch (const AnimationDataError& e) {
            // AddClip's message names only the clip, so the place is added here.
            throw AnimationDataError(fmt::format("{}: {}", place, e.what()));
        }
    }
    ForEachItem(fields, "states", {"name", "clip", "speed", "loop"}, [&](const JsonFieldReader& item) {
        const AnimatorState state = ReadState(item);
        item.Within([&] { controller.AddState(state); });
    });
    // Only FromJson insists on this. A controller built by Add calls may have no states, and the
    // Animator then plays nothing.
    if (controller.States().empty()) {
        fields.FailAt("states", "must hold at least one state");
    }
    ForEachItem(fields, "transitions",
                {"from", "anyState", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"},
                [&](const JsonFieldReader& item) {
                    const AnimatorTransition transition = ReadTransition(item, controller);
                    item.Within([&] { controller.AddTransition(transition); });
                });
    // Read last, since SetEntryState accepts only a state that has been added. Without the field
    // the controller's entry state is left as it is.
    if (fields.Has("entry")) {
        const std::string entry = fields.RequiredString("entry");
        fields.WithinField("entry", [&] { controller.SetEntryState(entry); });
    }
    return controller;
}

// Names must be unique because conditions and the animator's setters find a parameter by name.
// Returns the controller so that calls can be chained.
AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
    if (parameter.name.empty()) {
        throw AnimationDataError("a parameter needs a name");
    }
    if (FindParameter(parameter.name)) {
        throw AnimationDataError(fmt::format("parameter \"{}\" is defined twice", parameter.name));
    }
    _parameters.push_back(std::move(parameter));
    return *this;
}

AnimatorController& AnimatorController::AddClip(AnimationClip clip) {
    if (FindClip(clip.Name())) {
        throw AnimationDataError(fmt::format("clip \"{}\" is defined twice", clip.Name()));
    }
    _clips.push_back(std::move(clip));
    return *this;
}

AnimatorController& AnimatorController::AddState(const AnimatorState& state) {
    if (state.name.empty()) {
        throw AnimationDataError("a state needs a name");
    }
    if (FindState(state.name)) {
        throw AnimationDataError(fmt::format("state \"{}\" is defined twice", state.name));
    }
    // The clip must have been added before; from here on the state refers to it by index.
    const std::optional<std::size_t> clip = FindClip(state.clip);
    if (!clip) {
        throw AnimationDataError(
            fmt::format("state \"{}\" plays an unknown clip \"{}\"", state.name, state.clip));
    }
    // Zero is allowed and holds the clip still. A NaN or infinite speed would spread into the
    // animator's state time.
    if (!std::isfinite(state.speed) || state.speed < 0) {
        throw AnimationDataError(fmt::format("state \"{}\" has speed {}; it must be finite and at least 0",
                                             state.name, state.speed));
    }
    // The transitions start empty; AddTransition fills them in later.
    _states.push_back({state.name, *clip, state.speed, state.loop, {}});
    return *this;
}

// All checks and lookups come before the first change, so a refused transition leaves the
// controller as it was.
AnimatorController& AnimatorController::AddTransition(const AnimatorTransition& transition) {
    // There is no upper limit: 2.5 on a looping clip means halfway through the third lap after the
    // state was entered.
    if (transition.exitTime && (!std::isfinite(*transition.exitTime) || *transition.exitTime < 0)) {
        throw AnimationDataError(
            fmt::format("exit time {} must be a finite number, at least 0", *transition.exitTime));
    }
    if (!std::isfinite(transition.duration) || transition.duration < 0) {
        throw AnimationDataError(
            fmt::format("duration {} must be a finite number of seconds, at least 0", transition.duration));
    }
    // A state's own transition needs no such flag: it may name its own state as the target and is
    // then taken like any other.
    if (transition.canTransitionToSelf && !transition.fromAnyState) {
        throw AnimationDataError("canTransitionToSelf applies to any-state transitions only");
    }
    Transition resolved{RequireState(transition.to),
                        {},
                        transition.exitTime,
                        transition.duration,
                        transition.canTransitionToSelf};
    for (const AnimatorCondition& condition : transition.conditions) {
        resolved.conditions.push_back(Resolve(condition));
    }
    // Appending keeps the order of the calls, and the animator takes the first eligible
    // transition, so earlier ones have priority within their list.
    if (transition.fromAnyState) {
        _anyStateTransitions.push_back(std::move(resolved));
    } else {
        // An unknown source state throws here, before anything is stored.
        _states[RequireState(transition.from)].transitions.push_back(std::move(resolved));
    }
    return *this;
}

AnimatorController& AnimatorController::SetEntryState(std::string_view name) {
    _entryState = RequireState(name);
    return *this;
}

std::optional<std::size_t> AnimatorController::FindParameter(std::string_view name) const {
    return FindByName(_parameters, name);
}

// Has its own search because a clip gives its name through Name(), not through the member that
// FindByName reads.
std::optional<std::size_t> AnimatorController::FindClip(std::string_view name) const {
    auto it =
        std::find_if(_clips.begin(), _clips.end(), [&](const AnimationClip& c) { return c.Name() == name; });
    if (it == _clips.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - _clips.begin());
}

std::optional<std::size_t> AnimatorController::FindState(std::string_view name) const {
    return FindByName(_states, name);
}

// For names that must exist; FindState is for callers that can deal with a missing one.
std::size_t AnimatorController::RequireState(std::string_view name) const {
    const std::optional<std::size_t> index = FindState(name);
    if (!index) {
        throw AnimationDataError(fmt::format("unknown state \"{}\"", name));
    }
    return *index;
}

AnimatorController::Condition AnimatorController::Resolve(const AnimatorCondition& condition) const {
    const std::optional<std::size_t> index = FindParameter(condition.parameter);
    if (!index) {
        throw AnimationDataError(fmt::format("unknown parameter \"{}\"", condition.parameter));
    }
    const AnimatorParameterType type = _parameters[*index].type;
    // Without this check a mode could be applied to a value of another type, as all values are
    // plain doubles by the time Holds sees them.
    if (type != condition.ParameterType()) {
        throw AnimationDataError(fmt::format("parameter \"{}\" is a {}; the condition tests a {}",
                                             condition.parameter, ParameterTypeName(type),
                                             ParameterTypeName(condition.ParameterType())));
    }
    // The rule is kept along with the index: the animator reads the value by index and passes it
    // to the rule's Holds.
    return {*index, condition};
}

} // namespace engine
