#pragma once

#include <memory>
#include <string_view>

namespace engine {
class AnimatorController;
}

// The state machines of the humanoid rig (assets/Templates/Base/Humanoid.json), built in code because
// templates cannot describe an animator's controller yet; a RigAnimator on the rig's root names one.
//
// Every controller has the states "Idle", "Attack", "Hit" and "Success" and the parameters the fighters'
// code sets: the trigger "hit" (the hit reaction, which ends with the event "RestoreFace"), the integer
// "success" (1 cheers), the trigger "attack" (the throw) and the integers "idle" and "attackend", plus
// "moveend", "getup", "move" and "rider" for the enemies that walk, drop in or ride. Clips turn the parts
// about their joints only (never Body/Upper, which the aiming code turns), and end in the rig's rest pose.
class HumanoidAnimations {
public:
    // Enemies: the throw is a gesture after the launch, and a hit may cut it short.
    static constexpr std::string_view Enemy = "HumanoidEnemy";
    // The player's normal model: "idle" 1 holds the aiming pose; the throw calls "DelayAttack" at its
    // release frame and "CastAnimPlayEnd" at its end, and a hit never cuts it short.
    static constexpr std::string_view Player = "HumanoidPlayer";
    // The player's other model (weapon 15): the same with its side-arm throw and raised-arm rest pose.
    static constexpr std::string_view PlayerOtherModel = "HumanoidPlayer2";
    // The gunner and the marksman: the enemies' states with the gun held out at shoulder height.
    static constexpr std::string_view Gunner = "HumanoidGunner";

    // Release frame and length of the throw, in seconds of clip time.
    static constexpr float ReleaseTime = 0.14f;
    static constexpr float AttackLength = 0.4f;

    // Null for an unknown name. Each controller is built once and shared.
    static std::shared_ptr<const engine::AnimatorController> Find(std::string_view name);
};
