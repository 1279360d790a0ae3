/*
 * Supplies the skeleton tests with one shared rig and with a recorder for animation notices. The
 * rig exists as JSON, which a test may alter before parsing, and as parsed data for direct use.
 * The recorder subscribes to the four events of a state and appends a line for each notice, so
 * that a test can compare their order as plain text.
 */
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"

namespace skeletontest {

// A small arm rig: a root, an arm 100 to its right and a hand 50 further. The arm's slot holds a region and
// two boxes, the hand's one box; the "armoured" skin has a plate box on the arm instead.
inline nlohmann::json ArmRigJson() {
    // Vertices are x, y pairs relative to the bone. Tests rely on the order of bones, slots and
    // attachments, since they address them by index. The hand slot starts without an attachment;
    // Swing gives it HandBox at 0.2 s, at the same moment as its Cast event. The last keys set the
    // lengths: Start 0.5 s, Idle 1 s, Swing 0.4 s, Jump 1 s.
    return nlohmann::json::parse(R"({
      "bones": [
        {"name": "root"},
        {"name": "arm", "parent": "root", "x": 100},
        {"name": "hand", "parent": "arm", "x": 50}
      ],
      "slots": [
        {"name": "body", "bone": "root", "attachment": "torso"},
        {"name": "arm", "bone": "arm", "attachment": "armSprite", "color": [1, 0.5, 0.5, 1]},
        {"name": "hand", "bone": "hand"}
      ],
      "skins": [
        {"name": "default", "attachments": [
          {"slot": "body", "name": "torso", "sprite": "Torso"},
          {"slot": "arm", "name": "armSprite", "sprite": "Arm", "x": 25},
          {"slot": "arm", "name": "ArmBox", "type": "boundingbox", "vertices": [0, -10, 50, -10, 50, 10, 0, 10]},
          {"slot": "arm", "name": "ArmGuard", "type": "boundingbox", "vertices": [0, 10, 40, 10, 20, 30]},
          {"slot": "hand", "name": "HandBox", "type": "boundingbox", "vertices": [-5, -5, 5, -5, 5, 5, -5, 5]}
        ]},
        {"name": "armoured", "attachments": [
          {"slot": "arm", "name": "ArmPlate", "type": "boundingbox", "vertices": [0, -20, 60, -20, 60, 20]}
        ]}
      ],
      "animations": [
        {"name": "Start", "bones": [{"bone": "arm", "rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}],
         "events": [{"time": 0.25, "name": "Hit"}]},
        {"name": "Idle", "bones": [{"bone": "arm", "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}],
         "events": [{"time": 0.5, "name": "Step"}]},
        {"name": "Swing", "bones": [{"bone": "arm", "rotate": [{"time": 0, "angle": 0}, {"time": 0.4, "angle": 180}]}],
         "slots": [{"slot": "hand", "attachment": [{"time": 0.2, "name": "HandBox"}]}],
         "events": [{"time": 0.2, "name": "Cast"}]},
        {"name": "Jump", "bones": [{"bone": "root", "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 100}]}]}
      ]
    })");
}

// Parses afresh on each call, so two callers never hold the same data object.
inline std::shared_ptr<const engine::SkeletonData> ArmRig() {
    return engine::SkeletonData::FromJson(ArmRigJson());
}

// Writes every notification of a state as "start Idle", "event Idle Step", "complete Idle", "end Idle".
class NoticeLog {
public:
    // The handlers capture this, so the log must stay at its address, neither copied nor moved,
    // while the state can still notify it.
    explicit NoticeLog(engine::AnimationState& state) {
        _subscriptions.push_back(
            state.Started.Subscribe([this](const std::string& a) { Add("start " + a); }));
        _subscriptions.push_back(
            state.Completed.Subscribe([this](const std::string& a) { Add("complete " + a); }));
        _subscriptions.push_back(state.Ended.Subscribe([this](const std::string& a) { Add("end " + a); }));
        _subscriptions.push_back(state.EventFired.Subscribe(
            [this](const std::string& a, const std::string& e) { Add("event " + a + " " + e); }));
    }

    // In order of arrival, across all four events.
    std::vector<std::string> lines;

private:
    void Add(std::string line) { lines.push_back(std::move(line)); }

    // Holds the four subscriptions for the log's lifetime. Being declared after lines, they are
    // destroyed before it.
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace skeletontest
