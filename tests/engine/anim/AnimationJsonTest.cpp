/*
 * Checks how animator controllers and clips are read from JSON, from both sides. A table of faulty
 * documents is fed one by one to the controller reader, which must refuse each with an error that
 * points at the fault. One complete document then goes through the same reader twice: once to
 * inspect the controller it gives, and once to play it on a small object tree and watch
 * transforms, events and state changes. The playing test counts on sixty frames to the second, so
 * its frame counts stand for exact clip times.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimationDataError.h"
#include "tests/engine/anim/AnimFixture.h"

using animtest::AnimFixture;
using engine::AnimationClip;
using engine::AnimationDataError;
using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::ConditionMode;
using engine::GameObject;
using nlohmann::json;
using testing::ElementsAre;

namespace {

// The player's throw: aim while "idle" is 1, throw on "attack" with a release event, back to idle at the end.
const char* const PlayerController = R"({
  "parameters": [
    {"name": "attack", "type": "trigger"},
    {"name": "idle", "type": "int", "default": 0},
    {"name": "attackend", "type": "int", "default": 1},
    {"name": "rider", "type": "bool", "default": true},
    {"name": "aim", "type": "float", "default": 0.25}
  ],
  "clips": [
    {"name": "Idle", "length": 1,
     "tracks": [{"path": "Upper", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}]},
    {"name": "Aim",
     "tracks": [{"path": "Upper", "property": "rotation", "interpolation": "step",
                 "keys": [{"time": 0, "value": 20}, {"time": 0.5, "value": 40}]}]},
    {"name": "Throw", "length": 0.5,
     "tracks": [{"path": "Upper/Arm", "property": "position", "keys": [{"time": 0, "value": [0, 0]},
                                                                     {"time": 0.5, "value": [30, 60]}]},
                {"path": "Upper/Arm", "property": "active", "keys": [{"time": 0.4, "value": false}]}],
     "events": [{"time": 0.25, "name": "DelayAttack"}, {"time": 0.5, "name": "CastAnimPlayEnd"}]}
  ],
  "states": [
    {"name": "Aim", "clip": "Aim", "loop": true},
    {"name": "Idle", "clip": "Idle", "loop": true, "speed": 1},
    {"name": "Throw", "clip": "Throw", "speed": 2}
  ],
  "entry": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Aim", "conditions": [{"parameter": "idle", "equals": 1}]},
    {"from": "Aim", "to": "Idle", "conditions": [{"parameter": "idle", "notEqual": 1}]},
    {"anyState": true, "to": "Throw", "conditions": [{"parameter": "attack"}, {"parameter": "rider", "is": true},
                                                     {"parameter": "aim", "greater": 0.1}]},
    {"from": "Throw", "to": "Idle", "exitTime": 1, "duration": 0}
  ]
})";

class AnimationJsonTest : public AnimFixture {};

// A document that a reader must refuse, and the words its message must hold.
struct BadDocument {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters and digits: GoogleTest refuses duplicate names and names with spaces or punctuation.
    const char* label;
    // Must be well-formed JSON even though its content is wrong. A syntax error would make
    // json::parse throw its own exception type, which the test does not catch, and the reader
    // would never be reached.
    const char* document;
    // Looked for as a part of the error text, not compared with the whole of it. "needs exactly
    // one test", for example, leaves out the path that comes before it.
    const char* message;
};

class ControllerJsonErrorTest : public testing::TestWithParam<BadDocument> {};

// Paths in the expected messages count from zero, as in transitions[0].conditions[0].equals. The
// rows also fix the order of the checks. Those with a faulty parameter or clip and no states at
// all still expect their own message, so parameters and clips have to be checked before the reader
// complains that no state exists. UnknownTopField has an empty state list, yet must be told about
// its "layers". A new row should hold one fault, or a fault found earlier may answer in its place.
const BadDocument BadControllers[] = {
    {"NotAnObject", R"([])", "must be an object"},
    {"UnknownTopField", R"({"states": [], "layers": []})", "unknown field \"layers\""},
    {"NoStates", R"({"clips": [{"name": "A"}]})", "states: must hold at least one state"},
    {"ParameterType", R"({"parameters": [{"name": "hit", "type": "integer"}]})",
     "parameters[0].type: is \"integer\"; it must be trigger, int, bool or float"},
    {"ParameterName", R"({"parameters": [{"type": "int"}]})", "parameters[0].name: is missing"},
    {"IntDefault", R"({"parameters": [{"name": "idle", "type": "int", "default": 0.5}]})",
     "parameters[0].default: must be a whole number"},
    {"TriggerDefault", R"({"parameters": [{"name": "hit", "type": "trigger", "default": 1}]})",
     "parameters[0].default: is not allowed"},
    {"DuplicateParameter",
     R"({"parameters": [{"name": "hit", "type": "trigger"}, {"name": "hit", "type": "int"}]})",
     "parameters[1]: parameter \"hit\" is defined twice"},
    {"StateClip", R"({"clips": [{"name": "A"}], "states": [{"name": "S", "clip": "B"}]})",
     "states[0]: state \"S\" plays an unknown clip \"B\""},
    {"StateSpeed", R"({"clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A", "speed": -1}]})",
     "states[0].speed: is -1; it must be at least 0"},
    {"StateLoop", R"({"clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A", "loop": "yes"}]})",
     "states[0].loop: must be true or false"},
    {"Entry", R"({"clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}], "entry": "T"})",
     "entry: unknown state \"T\""},
    {"TransitionTarget", R"({"clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}],
                             "transitions": [{"from": "S", "to": "T"}]})",
     "transitions[0]: unknown state \"T\""},
    {"TransitionSource", R"({"clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}],
                             "transitions": [{"to": "S"}]})",
     "transitions[0]: needs either \"from\""},
    {"TransitionBothSources", R"({"clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}],
                                  "transitions": [{"from": "S", "anyState": true, "to": "S"}]})",
     "transitions[0]: needs either \"from\""},
    {"ExitTime", R"({"clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}],
                     "transitions": [{"from": "S", "to": "S", "exitTime": "end"}]})",
     "transitions[0].exitTime: must be a number"},
    {"Duration", R"({"clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}],
                     "transitions": [{"from": "S", "to": "S", "duration": -0.1}]})",
     "transitions[0].duration: is -0.1; it must be at least 0"},
    {"SelfOutsideAnyState", R"({"clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}],
                                "transitions": [{"from": "S", "to": "S", "canTransitionToSelf": true}]})",
     "transitions[0]: canTransitionToSelf applies to any-state transitions only"},
    {"ConditionParameter", R"({"clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}],
                               "transitions": [{"from": "S", "to": "S", "conditions": [{"parameter": "hti"}]}]})",
     "transitions[0].conditions[0].parameter: names no parameter: \"hti\""},
    {"ConditionTestOnTrigger", R"({"parameters": [{"name": "hit", "type": "trigger"}],
                                   "clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}],
                                   "transitions": [{"from": "S", "to": "S",
                                                    "conditions": [{"parameter": "hit", "equals": 1}]}]})",
     "transitions[0].conditions[0].equals: is not allowed: \"hit\" is a trigger"},
    {"ConditionWithoutTest", R"({"parameters": [{"name": "move", "type": "int"}],
                                 "clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}],
                                 "transitions": [{"from": "S", "to": "S", "conditions": [{"parameter": "move"}]}]})",
     "transitions[0].conditions[0]: a condition on the int parameter \"move\" needs exactly one test"},
    {"ConditionTwoTests", R"({"parameters": [{"name": "move", "type": "int"}],
                              "clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}],
                              "transitions": [{"from": "S", "to": "S",
                                               "conditions": [{"parameter": "move", "greater": 1, "less": 3}]}]})",
     "needs exactly one test"},
    {"ConditionWrongTest", R"({"parameters": [{"name": "aim", "type": "float"}],
                               "clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}],
                               "transitions": [{"from": "S", "to": "S",
                                                "conditions": [{"parameter": "aim", "equals": 1}]}]})",
     "transitions[0].conditions[0].equals: does not apply to the float parameter \"aim\"; use \"greater\" or "
     "\"less\""},
    {"ConditionBoolValue", R"({"parameters": [{"name": "rider", "type": "bool"}],
                               "clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}],
                               "transitions": [{"from": "S", "to": "S",
                                                "conditions": [{"parameter": "rider", "is": 1}]}]})",
     "transitions[0].conditions[0].is: must be true or false"},
    {"ConditionIntValue", R"({"parameters": [{"name": "move", "type": "int"}],
                              "clips": [{"name": "A"}], "states": [{"name": "S", "clip": "A"}],
                              "transitions": [{"from": "S", "to": "S",
                                               "conditions": [{"parameter": "move", "equals": 1.5}]}]})",
     "transitions[0].conditions[0].equals: must be a whole number"},
    {"DuplicateClip", R"({"clips": [{"name": "A"}, {"name": "A"}]})",
     "clips[1]: clip \"A\" is defined twice"},
    {"ClipName", R"({"clips": [{"length": 1}]})", "clips[0].name: is missing"},
    {"ClipLength", R"({"clips": [{"name": "A", "length": 0.2, "events": [{"time": 0.5, "name": "E"}]}]})",
     "clips[0].length: clip \"A\" cannot last 0.2 s"},
    {"TrackProperty", R"({"clips": [{"name": "A", "tracks": [{"path": "Arm", "property": "colour",
                                                              "keys": [{"time": 0, "value": 1}]}]}]})",
     "clips[0].tracks[0].property: is \"colour\"; it must be position, rotation, scale, active or sprite"},
    {"TrackKeys",
     R"({"clips": [{"name": "A", "tracks": [{"path": "Arm", "property": "rotation", "keys": []}]}]})",
     "clips[0].tracks[0].keys: must hold at least one key"},
    {"TrackTwice", R"({"clips": [{"name": "A", "tracks": [
                        {"path": "Arm", "property": "rotation", "keys": [{"time": 0, "value": 1}]},
                        {"path": "Arm", "property": "rotation", "keys": [{"time": 0, "value": 2}]}]}]})",
     "clips[0].tracks[1]: clip \"A\" animates the rotation of \"Arm\" twice"},
    {"KeyOrder", R"({"clips": [{"name": "A", "tracks": [{"path": "Arm", "property": "rotation",
                      "keys": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 2}]}]}]})",
     "clips[0].tracks[0].keys[1].time: key time 0.2 comes before the previous key's time 0.5"},
    {"KeyTime", R"({"clips": [{"name": "A", "tracks": [{"path": "Arm", "property": "rotation",
                     "keys": [{"time": -1, "value": 1}]}]}]})",
     "clips[0].tracks[0].keys[0].time: is -1; it must be at least 0"},
    {"PositionValue", R"({"clips": [{"name": "A", "tracks": [{"path": "Arm", "property": "position",
                           "keys": [{"time": 0, "value": [1, 2, 3]}]}]}]})",
     "clips[0].tracks[0].keys[0].value: must be an array of two numbers [x, y]"},
    {"RotationValue", R"({"clips": [{"name": "A", "tracks": [{"path": "Arm", "property": "rotation",
                           "keys": [{"time": 0, "value": "up"}]}]}]})",
     "clips[0].tracks[0].keys[0].value: must be a number"},
    {"ActiveValue", R"({"clips": [{"name": "A", "tracks": [{"path": "Arm", "property": "active",
                         "keys": [{"time": 0, "value": 0}]}]}]})",
     "clips[0].tracks[0].keys[0].value: must be true or false"},
    {"SpriteValue", R"({"clips": [{"name": "A", "tracks": [{"path": "Face", "property": "sprite",
                         "keys": [{"time": 0, "value": ""}]}]}]})",
     "clips[0].tracks[0].keys[0].value: must name a sprite"},
    {"Interpolation", R"({"clips": [{"name": "A", "tracks": [{"path": "Arm", "property": "scale",
                           "keys": [{"time": 0, "value": [1, 1], "interpolation": "cubic"}]}]}]})",
     "clips[0].tracks[0].keys[0].interpolation: is \"cubic\"; it must be \"linear\" or \"step\""},
    {"InterpolationOnActive", R"({"clips": [{"name": "A", "tracks": [{"path": "Arm", "property": "active",
                                   "interpolation": "linear", "keys": [{"time": 0, "value": true}]}]}]})",
     "clips[0].tracks[0].interpolation: is not allowed here: active and sprite keys always step"},
    {"UnknownKeyField", R"({"clips": [{"name": "A", "tracks": [{"path": "Arm", "property": "rotation",
                             "keys": [{"time": 0, "valeu": 1}]}]}]})",
     "clips[0].tracks[0].keys[0]: unknown field \"valeu\""},
    {"EventName", R"({"clips": [{"name": "A", "events": [{"time": 0.1}]}]})",
     "clips[0].events[0].name: is missing"},
    {"EventTime", R"({"clips": [{"name": "A", "events": [{"time": null, "name": "E"}]}]})",
     "clips[0].events[0].time: must be a number"},
};

// Makes one test per row, so a failure does not hide the rows after it. The lambda puts the label
// at the end of the test name; without it GoogleTest would number the tests, and a new row in the
// middle would rename the later ones.
INSTANTIATE_TEST_SUITE_P(EachFault, ControllerJsonErrorTest, testing::ValuesIn(BadControllers),
                         [](const testing::TestParamInfo<BadDocument>& info) { return info.param.label; });

} // namespace

// Passes only when the reader throws AnimationDataError and its text holds the row's words.
// Another exception type escapes the catch and fails the test as well.
TEST_P(ControllerJsonErrorTest, IsRefusedWithAMessageNamingTheField) {
    const BadDocument& bad = GetParam();
    try {
        AnimatorController::FromJson(json::parse(bad.document));
        FAIL() << "accepted: " << bad.document;
    } catch (const AnimationDataError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr(bad.message));
    }
}

// A clip can also be read by itself, from inside a bigger document. The caller then passes the
// clip's place there, and the reader builds its own paths on top of it.
TEST(AnimationClipJsonTest, AStandaloneClipNamesItsPlaceInTheDocument) {
    // The event has a name field, but an empty one. That is a different fault from the missing
    // field in the table's EventName row and gives a different message.
    const json clip = json::parse(R"({"name": "Hit", "events": [{"time": 0.1, "name": ""}]})");
    try {
        AnimationClip::FromJson(clip, "templates.Archer.animations[2]");
        FAIL() << "accepted an event without a name";
    } catch (const AnimationDataError& e) {
        // Compared whole, unlike the table's messages: the given place must open the text and be
        // followed directly by ".events[0]", with no "clips[...]" in between.
        EXPECT_STREQ(e.what(), "templates.Archer.animations[2].events[0]: an event needs a name");
    }
}

TEST_F(AnimationJsonTest, AControllerReadFromJsonHoldsWhatTheDocumentSays) {
    const AnimatorController controller = AnimatorController::FromJson(json::parse(PlayerController));
    // Asserted and not just expected, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(controller.Parameters().size(), 5u);
    EXPECT_EQ(controller.Parameters()[1].type, AnimatorParameterType::Int);
    // Int, bool and float defaults share one numeric field: the int 1 stays 1, the bool true is
    // held as 1 and the float as 0.25.
    EXPECT_EQ(controller.Parameters()[2].defaultValue, 1);
    EXPECT_EQ(controller.Parameters()[3].defaultValue, 1) << "rider starts true";
    EXPECT_FLOAT_EQ(static_cast<float>(controller.Parameters()[4].defaultValue), 0.25f);
    // EntryState is an index into States. Aim is listed first in the document, so a reader that
    // ignored "entry" and took the first state would fail here.
    EXPECT_EQ(controller.States()[controller.EntryState()].name, "Idle");
    EXPECT_EQ(controller.States()[2].speed, 2);
    EXPECT_FALSE(controller.States()[2].loop) << "states are one-shot unless they loop";
    const AnimationClip& aim = controller.Clips()[1];
    EXPECT_FLOAT_EQ(aim.Length(), 0.5f) << "a clip without a length lasts to its last key";
    // The document says "step" once, on the track; the reader has to hand it down to the keys,
    // since interpolation is kept per key.
    EXPECT_EQ(aim.RotationTracks()[0].curve.Keys()[0].interpolation, engine::KeyInterpolation::Step);
    ASSERT_EQ(controller.AnyStateTransitions().size(), 1u);
    const auto& conditions = controller.AnyStateTransitions()[0].conditions;
    ASSERT_EQ(conditions.size(), 3u);
    // The test in the JSON and the parameter's type together choose the mode. "attack" has no test
    // because it is a trigger, and becomes TriggerSet; "is" on a bool becomes BoolIs; "greater" on
    // a float becomes FloatGreater.
    EXPECT_EQ(conditions[0].rule.mode, ConditionMode::TriggerSet);
    EXPECT_EQ(conditions[1].rule.mode, ConditionMode::BoolIs);
    EXPECT_EQ(conditions[2].rule.mode, ConditionMode::FloatGreater);
    // The document's last transition is the first one of Throw, as transitions are stored under
    // the state they leave. An exit time of 1 means one full pass of the clip.
    EXPECT_EQ(controller.States()[2].transitions[0].exitTime, 1.0f);
}

TEST_F(AnimationJsonTest, AControllerReadFromJsonPlays) {
    // The track paths "Upper" and "Upper/Arm" are relative to the object with the animator, so
    // names and nesting here must match the document.
    GameObject* player = Create("Player");
    GameObject* upper = Create("Upper", player);
    GameObject* arm = Create("Arm", upper);
    Record(player, {"DelayAttack", "CastAnimPlayEnd"});
    Animator* animator = Animate(player, AnimatorController::FromJson(json::parse(PlayerController)));
    EXPECT_EQ(animator->GetInteger("attackend"), 1) << "parameters start at their defaults";
    EXPECT_TRUE(animator->GetBool("rider"));
    EXPECT_FLOAT_EQ(animator->GetFloat("aim"), 0.25f);
    // 30 frames are 0.5 s, halfway through Idle's one-second turn from 0 to 10 degrees, hence 5.
    RunFrames(30);
    EXPECT_NEAR(upper->GetTransform().LocalEulerZ(), 5, 1e-3);

    animator->SetInteger("idle", 1);
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Aim");
    // Exactly 20, with no tolerance: Aim's first key steps, so its value holds until 0.5 s, and
    // nothing of Idle's 5 degrees is blended in.
    EXPECT_EQ(upper->GetTransform().LocalEulerZ(), 20);

    // The throw asks for three things at once. rider is true and aim is 0.25, above 0.1, from
    // their defaults, so the trigger is the last one missing.
    animator->SetTrigger("attack");
    RunFrames(6); // 0.1 s at speed 2: 0.2 s of the throw
    EXPECT_EQ(animator->CurrentStateName(), "Throw");
    // 0.2 s of a 0.5 s move is 0.4 of the way, and 0.4 * 60 is 24. The frame that takes the
    // transition must already count in full, since one frame less would give 20.
    EXPECT_NEAR(arm->GetTransform().LocalPosition().y, 24, 1e-3);
    // Eight frames in all bring the clip to about 0.267 s, past DelayAttack at 0.25 s; seven would
    // stop at 0.233 s.
    RunFrames(2);
    EXPECT_THAT(CallNames(), ElementsAre("DelayAttack"));
    // Fifteen frames at speed 2 are the clip's full 0.5 s. The end event fires and, in that same
    // frame, the exit leads to Idle and on to Aim.
    RunFrames(7);
    // Throw switched the arm off at 0.4 s. Neither Idle nor Aim has a track for that flag, so it
    // stays off after the state is left.
    EXPECT_FALSE(arm->ActiveSelf());
    EXPECT_THAT(CallNames(), ElementsAre("DelayAttack", "CastAnimPlayEnd"));
    EXPECT_EQ(animator->CurrentStateName(), "Aim") << "back through Idle, since idle is still 1";
}
