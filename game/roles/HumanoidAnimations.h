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
// "moveend", "getup", "move" and "rider" for the enemies that walk, drop in or ride. An enemy's hit clip
// ends with "HitAnimEnd" too, and "moveend" or "getup" plays a short landing that ends with
// "MoveEndHandler", after which the arriving kinds start to fight. Clips turn the parts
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

    // The sword-bearing enemies: "move" 1 walks and 0 stands, the trigger "attack" starts the swing, which
    // repeats and calls "StartAttack" at its cut; a flinch during the swing returns to it. The zombie's
    // triggers "jump" (calling "JumpStart" at the take-off), "fall" and "getup" carry it from its ledge to
    // swinging. The integers "shield" and "status" mark a shield gone and the guard's reason to come down.
    static constexpr std::string_view Swordman = "HumanoidSwordman";

    // Release frame and length of the throw, in seconds of clip time.
    static constexpr float ReleaseTime = 0.14f;
    static constexpr float AttackLength = 0.4f;
    // Half a walking stride; the swing's cut and length; the zombie's take-off and getting up.
    static constexpr float StepLength = 0.3f;
    static constexpr float CutTime = 0.35f;
    static constexpr float CutLength = 0.15f;
    static constexpr float SwingLength = 0.9f;
    static constexpr float TakeOffTime = 0.15f;
    static constexpr float GetUpLength = 0.4f;

    // Null for an unknown name. Each controller is built once and shared.
    static std::shared_ptr<const engine::AnimatorController> Find(std::string_view name);
};
