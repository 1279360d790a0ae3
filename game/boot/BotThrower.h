#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/boot/ThrowSolver.h"

class CasterRole;
class PlayerControl;
class RoleBase;

// Throws at living enemies as a person would, through the pointer: it presses beside the character, drags
// out to the angle and length that give the throw reaching the nearest enemy in view (its head, or its trunk
// after two misses in a row; lower on the part, or the other part, when that is out of reach; ahead of it
// when it walks), holds until the arm and the force show that aim, and lets go. The throw is solved with the
// projectile's own ballistics from the arm's measured pose and the aim's own arm offset, so it follows the
// dots the player sees. It runs in the input stage, before the controller reads the pointer.
class BotThrower {
public:
    // Frames over which the finger glides from the press point out to the aim.
    static constexpr int GlideFrames = 6;
    // An aim that does not settle is thrown anyway after this many frames.
    static constexpr int MaxAimFrames = 45;
    static constexpr float AngleTolerance = 0.05f;
    static constexpr float ForceTolerance = 0.002f;
    // From letting go to the weapon leaving the hand: the throw animation's release frame, and a frame.
    static constexpr double ReleaseLatency = 0.14 + 1.0 / 60.0;
    static constexpr int MissesBeforeTrunk = 2;
    // How long a fruitless search for a target is not repeated.
    static constexpr double SearchPause = 0.25;
    // Degrees either side of the last solution's turn searched first.
    static constexpr float NearTurnWindow = 2;

    // One frame: presses, drags or lets go.
    void Step(PlayerControl& player);
    // Lets go without throwing (back inside the dead zone), when the level ends or the character goes.
    void LetGo();

    // Throws made since the last reset.
    int Throws() const { return _throws; }
    void ResetCount() { _throws = 0; }
    // Living enemies were in view but none could be reached at the last search.
    bool IsOutOfReach() const { return _outOfReach; }

private:
    struct Target {
        engine::Ref<RoleBase> role;
        engine::Vec2 lastPosition;
        engine::Vec2 velocity;
        int hpAtThrow = 0;
        int misses = 0;
        double busyUntil = -1;
    };

    struct Aim {
        engine::Vec2 pressLocal;
        engine::Vec2 pointerLocal;
        engine::Vec2 dragLocal;
        float turnAngle = 0;
        float dragForce = 0;
        float flightTime = 0;
    };

    void TrackTargets(double elapsed);
    void JudgeLastThrows(double now);
    void StartAim(PlayerControl& player, double now);
    void ContinueAim(PlayerControl& player, double now);
    void Release(PlayerControl& player, double now);
    // The aim that reaches target now, or none; nearTurn: the turn of the last solution for it.
    std::optional<Aim> Solve(const PlayerControl& player, const Target& target, double leadExtra,
                             std::optional<float> nearTurn) const;
    static std::optional<ThrowSolver::Solution> SolveNear(const ThrowSolver::Pose& pose,
                                                          const ThrowSolver::Limits& limits,
                                                          engine::Vec2 target, std::optional<float> nearTurn);
    bool IsSettled(const PlayerControl& player) const;
    std::optional<engine::Vec2> FindPressPoint(const PlayerControl& player) const;
    Target* Find(const RoleBase* role);
    // Where to aim at the head (or the trunk), best first: the centre of its collider, then lower inside a
    // round one (a head higher than the arm's steepest throw passes through), then the same on the other
    // part.
    static std::vector<engine::Vec2> AimPoints(const RoleBase& role, bool atTrunk);
    static engine::Vec2 AimPoint(const RoleBase& role, bool atTrunk);
    static bool IsInView(engine::Vec2 world);
    void MovePointer(const PlayerControl& player, engine::Vec2 local, bool press);

    std::vector<Target> _targets;
    engine::Ref<RoleBase> _aimTarget;
    std::optional<Aim> _aim;
    engine::Ref<PlayerControl> _aimPlayer;
    int _aimFrames = 0;
    bool _awaitingThrow = false;
    // Back in the dead zone; the release follows in the next frame.
    bool _releasePending = false;
    int _throws = 0;
    bool _outOfReach = false;
    double _nextSearch = 0;
    double _lastStep = -1;
};
