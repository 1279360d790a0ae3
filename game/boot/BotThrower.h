#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/boot/ThrowSolver.h"

class CasterRole;
class PlayerControl;
class RoleBase;

// Throws at living enemies as a person would, through the pointer: after a moment to react it presses beside
// the character, drags out to the angle and length that give the throw reaching the nearest enemy in view
// (its head or its trunk, the trunk always after two misses in a row or when it comes close; lower on the
// part, another part, when that is out of reach; ahead of it when it walks), holds until the arm and the
// force show that aim, lets go, and watches the throw land before the next. The throw is solved with the
// projectile's own ballistics from the arm's measured pose and the aim's own arm offset, so it follows the
// dots the player sees; a person's hand then misses that drag by a little in angle and in length, the more
// the farther the target. The errors, the reaction times and the choice of part come from the bot's own
// random source, seeded once, so a run repeats. It runs in the input stage, before the controller reads the
// pointer.
class BotThrower {
public:
    // Frames over which the finger glides from the press point out to the aim: a quick drag of a quarter of a
    // second.
    static constexpr int GlideFrames = 15;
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

    // A person's reaction: from seeing what to throw at to putting the finger down, seconds.
    static constexpr double MinReaction = 0.3;
    static constexpr double MaxReaction = 0.8;
    // Throwing again at the one it threw at last, a person's eyes are on it already: a shorter reaction.
    static constexpr double MinFollowUpReaction = 0.1;
    static constexpr double MaxFollowUpReaction = 0.3;
    // After letting go a person follows the throw until it lands (at most this long) before looking for the
    // next target.
    static constexpr double LongestWatch = 1.2;
    // How far the hand misses the drag it means, at most: degrees of the drag's angle and shares of its
    // length, at the thrower's feet and more per 100 units to the target (a far target is harder to judge).
    // Most misses are smaller: the error is the mean of two even draws in [-1, 1].
    static constexpr float AngleSpread = 1.0f;
    static constexpr float AngleSpreadPer100 = 1.0f;
    static constexpr float LengthSpread = 0.02f;
    static constexpr float LengthSpreadPer100 = 0.02f;
    // How often a person goes for the head, the smaller part that pays more, rather than the trunk.
    static constexpr float HeadAimChance = 0.6f;
    // An enemy coming at the character from nearer than this is a threat: a person goes for the surer trunk.
    static constexpr float CloseRange = 250;

    explicit BotThrower(std::uint64_t seed);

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

    // What the hand will do with this throw, drawn once when it begins: the part aimed at and the errors of
    // the drag, each in [-1, 1] of the spread at the target's distance.
    struct Intent {
        bool atTrunk = false;
        float angleError = 0;
        float lengthError = 0;
    };

    struct Aim {
        Intent intent;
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
    Intent DrawIntent(const PlayerControl& player, const Target& target);
    // From seeing target to pressing: shorter when the eyes are on it already.
    double ReactionTime(const Target& target);
    // Even in [-1, 1], most often near 0.
    float DrawError();
    // The aim that reaches target now with the hand's intent, or none; nearTurn: the turn of the last
    // solution for it.
    std::optional<Aim> Solve(const PlayerControl& player, const Target& target, const Intent& intent,
                             double leadExtra, std::optional<float> nearTurn) const;
    static std::optional<ThrowSolver::Solution> SolveNear(const ThrowSolver::Pose& pose,
                                                          const ThrowSolver::Limits& limits,
                                                          engine::Vec2 target, std::optional<float> nearTurn);
    bool IsSettled(const PlayerControl& player) const;
    std::optional<engine::Vec2> FindPressPoint(const PlayerControl& player) const;
    Target* Find(const RoleBase* role);
    // Where to aim at the head (or the trunk), best first: the centre of its collider, then lower inside a
    // round one (a head higher than the arm's steepest throw passes through), then the same on the other
    // part, then the centres of the other parts that can be hit (the legs of one standing high).
    static std::vector<engine::Vec2> AimPoints(const RoleBase& role, bool atTrunk);
    static engine::Vec2 AimPoint(const RoleBase& role, bool atTrunk);
    static bool IsInView(engine::Vec2 world);
    void MovePointer(const PlayerControl& player, engine::Vec2 local, bool press);

    engine::Random _random;
    std::vector<Target> _targets;
    engine::Ref<RoleBase> _aimTarget;
    // The enemy of the last throw.
    engine::Ref<RoleBase> _lastTarget;
    std::optional<Aim> _aim;
    engine::Ref<PlayerControl> _aimPlayer;
    int _aimFrames = 0;
    bool _awaitingThrow = false;
    // Back in the dead zone; the release follows in the next frame.
    bool _releasePending = false;
    int _throws = 0;
    bool _outOfReach = false;
    double _nextSearch = 0;
    // The reaction before the next press has been waited.
    bool _reacted = false;
    double _lastStep = -1;
};
