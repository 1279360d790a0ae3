/*
 * Throws at enemies by moving the engine's pointer as a finger would: press, drag, release. Each
 * Step refreshes the list of targets, judges the throws that should have landed, and then starts
 * an aim, carries it on or gives it up. An aim is solved anew every frame while the pointer glides
 * to the full drag, and is released once the arm and the force have settled on it. Pointer
 * positions are held in the space of the player's parent and become screen points only when sent.
 * The bot's own random source decides the part aimed at, the errors of the hand and the reaction
 * times.
 */
#include "game/boot/BotThrower.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/Ballistics.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenFit.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/EnemyManager.h"
#include "game/roles/CasterRole.h"
#include "game/roles/PlayerControl.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Targets and the far end of a drag must lie at least this far inside the view's edges.
constexpr float ViewMargin = 20;
// Velocities are smoothed over a few frames: enemies bob while they stand.
constexpr float VelocitySmoothing = 0.3f;
// A throw is judged a little after it should have arrived.
constexpr double JudgeDelay = 0.1;
// Where a press may start, as fractions of the view from its lower-left corner: beside the character,
// with room up and to the right for the longest drag.
constexpr std::array<Vec2, 4> PressSpots{Vec2{0.22f, 0.25f}, Vec2{0.3f, 0.18f}, Vec2{0.15f, 0.35f},
                                         Vec2{0.4f, 0.3f}};
// A little wider than the tap radius itself, so that a press just beside the tap area is ruled out
// as well.
constexpr float TapAreaClearance = PlayerControl::TapRadius + 5;
// Below the centre of a round part, as shares of its radius, where it is aimed at when its centre is out
// of reach.
constexpr std::array<float, 2> LowerAimShares{0.5f, 0.8f};
// The parts after the trunk and the head.
constexpr std::size_t FirstLimbIndex = 2;

// Brings an angle between 0 and 360 into the signed form that the solver's turns are compared in:
// 350 becomes -10, while 180 stays 180.
float Signed(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

Vec2 XY(Vec3 v) {
    return {v.x, v.y};
}

// Without a main camera, world coordinates are taken as design coordinates, and the screen fit
// alone maps them.
Vec2 ToScreen(Vec2 world) {
    if (const engine::Camera* camera = engine::Camera::Main()) {
        return XY(camera->WorldToScreenPoint({world.x, world.y, 0}));
    }
    return engine::ScreenFit::Current().DesignToScreenPoint(world);
}

// The visible world: its lower-left corner and its size.
struct View {
    Vec2 min;
    Vec2 size;
};

// Without a camera the view is the fitted size centred on the origin: 1280 by 720 puts the
// lower-left corner at (-640, -360).
View CurrentView() {
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const Vec2 size = camera->ViewSize();
        return {XY(camera->GetGameObject().GetTransform().Position()) - size * 0.5f, size};
    }
    const Vec2 size = engine::ScreenFit::Current().FittedSize();
    return {size * -0.5f, size};
}

// The centre of the object's collider (its origin without one) in the world.
Vec2 ColliderCentre(const engine::GameObject& object) {
    const engine::Collider2D* collider = object.GetComponent<engine::Collider2D>();
    const Vec2 offset = collider != nullptr ? collider->Offset() : Vec2{};
    return XY(object.GetTransform().TransformPoint({offset.x, offset.y, 0}));
}

bool IsOnTapArea(Vec2 world) {
    const auto colliders = engine::Physics2D::OverlapCircleAll(world, TapAreaClearance);
    return std::any_of(colliders.begin(), colliders.end(),
                       [](const engine::Collider2D* c) { return c->CompareTag(PlayerControl::TapAreaTag); });
}

// Local means the space of the player's parent, in which drags are measured; for a player without
// a parent it is the world itself.
Vec2 LocalToWorld(const PlayerControl& player, Vec2 local) {
    const engine::GameObject* parent = player.GetGameObject().Parent();
    return parent != nullptr ? XY(parent->GetTransform().TransformPoint({local.x, local.y, 0})) : local;
}

Vec2 WorldToLocal(const PlayerControl& player, Vec2 world) {
    const engine::GameObject* parent = player.GetGameObject().Parent();
    return parent != nullptr ? XY(parent->GetTransform().InverseTransformPoint({world.x, world.y, 0}))
                             : world;
}

// The launch speeds the drags can give: from just past the dead zone to the saturated drag.
std::pair<float, float> SpeedRange(const PlayerControl& player, float factor) {
    const float shortest = player.ForceForDrag(player.ForceMinPixel() + 1);
    const float longest = player.ForceForDrag(player.ForceMinPixel() + player.ForceMaxPixel() + 1);
    // The slowdown factor is applied to the force, before the conversion to a speed; Solve divides
    // it out again when it turns a speed back into a drag.
    return {engine::Ballistics::SpeedOfForce(shortest * factor),
            engine::Ballistics::SpeedOfForce(longest * factor)};
}

} // namespace

BotThrower::BotThrower(std::uint64_t seed) : _random(seed) {}

void BotThrower::Step(PlayerControl& player) {
    const double now = engine::Clock().Time();
    // The first step has no earlier time to compare with; an elapsed time of 0 makes TrackTargets
    // leave the velocities alone.
    const double elapsed = _lastStep < 0 ? 0 : now - _lastStep;
    _lastStep = now;
    TrackTargets(elapsed);
    JudgeLastThrows(now);
    // Whether a release became a throw shows only at the following step, by the cast animation; a
    // release that the player did not answer is not counted.
    if (_awaitingThrow) {
        _awaitingThrow = false;
        _throws += player.IsPlayCastAnim() ? 1 : 0;
    }
    // A half-finished letting go is completed before anything else. An aim is also given up when
    // the player died or when another player object has taken its place.
    if (_releasePending || player.IsDead() || (_aim && _aimPlayer.Get() != &player)) {
        LetGo();
        return;
    }
    if (_aim) {
        ContinueAim(player, now);
        return;
    }
    if (!player.IsPlayCastAnim() && now >= _nextSearch) {
        StartAim(player, now);
    }
}

void BotThrower::LetGo() {
    // Giving up an aim takes two calls: the first moves the pointer back to the press point, and
    // the second, in a later frame, lifts it. Lifting it at once would leave the player no frame
    // in which to see the drag shrink. With no aim and nothing pending the call does nothing, so
    // it can be repeated freely.
    if (_releasePending) {
        engine::Input::PointerUp(engine::Input::GetPointerScreenPosition());
        _releasePending = false;
        return;
    }
    if (!_aim) {
        return;
    }
    // Back inside the dead zone first, so the release throws nothing.
    if (PlayerControl* player = _aimPlayer.Get()) {
        MovePointer(*player, _aim->pressLocal, false);
        _releasePending = true;
    } else {
        // The player aimed with is gone, so there is nobody left to throw and the pointer can go
        // up at once.
        engine::Input::PointerUp(engine::Input::GetPointerScreenPosition());
    }
    _aim.reset();
    _aimTarget.Reset();
}

void BotThrower::TrackTargets(double elapsed) {
    // The list is rebuilt from the living enemies, and a known one keeps its record. Pointers from
    // Find are therefore good only until the next rebuild and must not be kept across frames; the
    // aim holds a reference to the role instead.
    std::vector<Target> tracked;
    for (const engine::Ref<RoleBase>& role : EnemyManager::Instance().RoleList()) {
        if (!role || role->IsDead) {
            continue;
        }
        const Vec2 position = AimPoint(*role, false);
        // A newcomer starts with no velocity, no misses and no throw on its way (-1).
        Target target{role, position, {}, role->Hp(), 0, -1};
        if (const Target* known = Find(role.Get())) {
            target = *known;
            if (elapsed > 0) {
                const Vec2 moved = (position - known->lastPosition) / static_cast<float>(elapsed);
                // Each frame moves the estimate 30 percent of the way to the measured velocity: an
                // enemy at rest that jerks at 100 for one frame is taken to move at 30, then at 21
                // in the next.
                target.velocity = known->velocity * (1 - VelocitySmoothing) + moved * VelocitySmoothing;
            }
            target.lastPosition = position;
        }
        tracked.push_back(target);
    }
    _targets = std::move(tracked);
}

// A throw that should have arrived and left the target's hit points as they were missed it.
void BotThrower::JudgeLastThrows(double now) {
    for (Target& target : _targets) {
        if (target.busyUntil < 0 || now < target.busyUntil) {
            continue;
        }
        // Any change in hit points clears the count, whoever caused it.
        target.misses = target.role->Hp() == target.hpAtThrow ? target.misses + 1 : 0;
        target.busyUntil = -1;
    }
}

void BotThrower::StartAim(PlayerControl& player, double now) {
    std::vector<const Target*> candidates;
    for (const Target& target : _targets) {
        // An enemy with a throw still on its way is passed over until that throw has been judged.
        if (target.busyUntil < 0 && IsInView(target.lastPosition)) {
            candidates.push_back(&target);
        }
    }
    // Candidates are tried from left to right, and the first one with a solution is taken.
    std::sort(candidates.begin(), candidates.end(),
              [](const Target* a, const Target* b) { return a->lastPosition.x < b->lastPosition.x; });
    _outOfReach = false;
    for (const Target* target : candidates) {
        // The intent is drawn once per search and then carried through the whole aim; drawing the
        // errors anew each frame would make the hand jitter and the aim never settle.
        const Intent intent = DrawIntent(player, *target);
        // The enemy moves on while the finger glides, so the glide's duration at 60 frames a
        // second is added to the lead.
        std::optional<Aim> aim = Solve(player, *target, intent, GlideFrames / 60.0, std::nullopt);
        if (!aim) {
            continue;
        }
        std::optional<Vec2> press = FindPressPoint(player);
        if (!press) {
            // The press point does not depend on the target, so the remaining candidates would
            // fail in the same way.
            break;
        }
        // Seen and reachable: the finger goes down once the reaction has passed, at whatever is nearest then.
        if (!_reacted) {
            // This solution is dropped. The search after the reaction time starts afresh with the
            // enemies as they stand then.
            _reacted = true;
            _nextSearch = now + ReactionTime(*target);
            return;
        }
        _reacted = false;
        aim->pressLocal = *press;
        aim->pointerLocal = *press;
        _aim = aim;
        _aimTarget = target->role;
        _aimPlayer = &player;
        _aimFrames = 0;
        MovePointer(player, *press, true);
        return;
    }
    // Having no candidate at all is not the same as being out of reach, so the flag stays false
    // then.
    _outOfReach = !candidates.empty();
    _reacted = false;
    _nextSearch = now + SearchPause;
}

void BotThrower::ContinueAim(PlayerControl& player, double now) {
    ++_aimFrames;
    const Target* target = Find(_aimTarget.Get());
    const double glideLeft = std::max(0, GlideFrames - _aimFrames) / 60.0;
    std::optional<Aim> aim =
        target != nullptr ? Solve(player, *target, _aim->intent, glideLeft, _aim->turnAngle) : std::nullopt;
    // A target that died or can no longer be hit ends the aim without a throw.
    if (!aim) {
        LetGo();
        return;
    }
    // A release uses the previous frame's aim, the one the player has already applied. The new
    // solution must therefore still lie close to it, within four times the tolerances for
    // settling.
    const bool steady = std::abs(aim->turnAngle - _aim->turnAngle) < AngleTolerance * 4 &&
                        std::abs(aim->dragForce - _aim->dragForce) <= _aim->dragForce * ForceTolerance * 4;
    if ((_aimFrames > GlideFrames && steady && IsSettled(player)) ||
        (_aimFrames > MaxAimFrames && player.CurForce() > 0)) {
        // After MaxAimFrames the throw goes out even if the aim never settled, provided that the
        // player already holds some force.
        Release(player, now);
        return;
    }
    // Solve knows neither the press point nor the glide, so both are filled in here. Halfway
    // through GlideFrames the pointer has covered half of the drag.
    aim->pressLocal = _aim->pressLocal;
    const float glide = std::min(1.0f, static_cast<float>(_aimFrames) / GlideFrames);
    aim->pointerLocal = aim->pressLocal + aim->dragLocal * glide;
    _aim = aim;
    MovePointer(player, aim->pointerLocal, false);
}

// The controller applied the last frame's pointer: the arm and the force are those of the aim.
bool BotThrower::IsSettled(const PlayerControl& player) const {
    // CasterRole and UpperTrans need no check here: ContinueAim asks only after Solve has returned
    // an aim in the same frame, and Solve gives none without them.
    const float turn = Signed(player.CasterRole->UpperTrans->GetTransform().LocalEulerZ());
    return std::abs(turn - _aim->turnAngle) <= AngleTolerance &&
           std::abs(player.CurForce() - _aim->dragForce) <= _aim->dragForce * ForceTolerance;
}

void BotThrower::Release(PlayerControl& player, double now) {
    engine::Input::PointerUp(ToScreen(LocalToWorld(player, _aim->pointerLocal)));
    _lastTarget = _aimTarget;
    if (Target* target = Find(_aimTarget.Get())) {
        target->hpAtThrow = target->role->Hp();
        // With a flight of 0.8 s the target is judged 0.9 s after the release latency has passed,
        // and it gets no second throw before that.
        target->busyUntil = now + ReleaseLatency + _aim->flightTime + JudgeDelay;
    }
    // The bot watches its throw fly before it looks for the next target, but for no longer than
    // LongestWatch.
    _nextSearch = now + ReleaseLatency + std::min(static_cast<double>(_aim->flightTime), LongestWatch);
    _awaitingThrow = true;
    _aim.reset();
    _aimTarget.Reset();
}

// A target that moved a little since the last solution is looked for near the turn found then, which spares
// the search over the whole range; elsewhere only when it is not there.
std::optional<ThrowSolver::Solution> BotThrower::SolveNear(const ThrowSolver::Pose& pose,
                                                           const ThrowSolver::Limits& limits, Vec2 target,
                                                           std::optional<float> nearTurn) {
    if (nearTurn) {
        ThrowSolver::Limits near = limits;
        // The window is cut to the arm's own limits, so a solution found near the last turn is
        // also valid for the whole range.
        near.minTurnAngle = std::max(limits.minTurnAngle, *nearTurn - NearTurnWindow);
        near.maxTurnAngle = std::min(limits.maxTurnAngle, *nearTurn + NearTurnWindow);
        if (std::optional<ThrowSolver::Solution> found = ThrowSolver::Solve(pose, near, target)) {
            return found;
        }
    }
    return ThrowSolver::Solve(pose, limits, target);
}

BotThrower::Intent BotThrower::DrawIntent(const PlayerControl& player, const Target& target) {
    const Vec2 toPlayer = XY(player.GetTransform().Position()) - target.lastPosition;
    // The dot product is positive only when the velocity points towards the player, so a near
    // enemy that walks away is not closing in.
    const bool closingIn = toPlayer.Length() < CloseRange && Vec2::Dot(target.velocity, toPlayer) > 0;
    Intent intent;
    // The draw stands first in the condition, so it is made every time; behind the other tests it
    // would sometimes be skipped, and the later random numbers would shift.
    intent.atTrunk = _random.Value() >= HeadAimChance || closingIn || target.misses >= MissesBeforeTrunk;
    intent.angleError = DrawError();
    intent.lengthError = DrawError();
    return intent;
}

double BotThrower::ReactionTime(const Target& target) {
    const bool followUp = target.role.Get() == _lastTarget.Get();
    const double min = followUp ? MinFollowUpReaction : MinReaction;
    const double max = followUp ? MaxFollowUpReaction : MaxReaction;
    return _random.Range(static_cast<float>(min), static_cast<float>(max));
}

float BotThrower::DrawError() {
    // Two draws between 0 and 1, less 1, give an error between -1 and 1 in which small values are
    // the likeliest: 0.9 and 0.3 make 0.2.
    return _random.Value() + _random.Value() - 1;
}

std::optional<BotThrower::Aim> BotThrower::Solve(const PlayerControl& player, const Target& target,
                                                 const Intent& intent, double leadExtra,
                                                 std::optional<float> nearTurn) const {
    const CasterRole* role = player.CasterRole.Get();
    if (role == nullptr || !role->UpperTrans || !role->WeaponTrans) {
        return std::nullopt;
    }
    const engine::Transform& upper = role->UpperTrans->GetTransform();
    const engine::Transform& weapon = role->WeaponTrans->GetTransform();
    const ThrowSolver::Pose pose{Signed(upper.LocalEulerZ()), XY(upper.Position()), XY(weapon.Position()),
                                 Signed(weapon.EulerZ())};
    const float factor = player.IsSpeedDown() ? PlayerControl::SlowedForceFactor : 1.0f;
    const auto [minSpeed, maxSpeed] = SpeedRange(player, factor);
    const ThrowSolver::Limits limits{role->MinEulerAngle, role->MaxEulerAngle, minSpeed, maxSpeed,
                                     std::abs(engine::Ballistics::WorldGravity().y) *
                                         player.TrailGravityScale()};

    Vec2 point;
    std::optional<ThrowSolver::Solution> solution;
    // The points come in order of preference, and the first one that can be hit is kept; the lead
    // below is then worked out for that point alone.
    for (const Vec2 candidate : AimPoints(*target.role, intent.atTrunk)) {
        point = candidate;
        solution = SolveNear(pose, limits, point, nearTurn);
        if (solution) {
            break;
        }
    }
    // Ahead of a walking target by the time the throw takes to get there.
    for (int i = 0; i < 2 && solution; ++i) {
        // The first pass leads by the flight time to where the target stands now, the second by
        // the flight time to the point found in the first. At 50 units a second, with 0.2 s of
        // glide and latency and 0.8 s of flight, the aim moves 50 units ahead. If a pass finds no
        // solution the whole aim fails.
        const float lead = static_cast<float>(leadExtra + ReleaseLatency) + solution->flightTime;
        solution = SolveNear(pose, limits, point + target.velocity * lead, solution->turnAngle);
    }
    if (!solution) {
        return std::nullopt;
    }
    // The hand's errors grow with distance: at 350 units the share per hundred counts 3.5 times.
    const float hundreds = (point - solution->launchPoint).Length() / 100;
    // The error can push the turn past what the arm allows, so it is clamped to the solver's
    // limits again.
    const float turnAngle =
        std::clamp(solution->turnAngle + intent.angleError * (AngleSpread + AngleSpreadPer100 * hundreds),
                   limits.minTurnAngle, limits.maxTurnAngle);
    const float lengthFactor = 1 + intent.lengthError * (LengthSpread + LengthSpreadPer100 * hundreds);
    const float dragAngle = (turnAngle + player.ZeroAngleOffset()) * engine::Mathf::Deg2Rad;
    // Undoes the factor from SpeedRange: were it 0.5, a slowed player would have to pull with
    // twice the force.
    const float force = engine::Ballistics::ForceOfSpeed(solution->speed) / factor;
    const float saturation = player.ForceMaxPixel() * (player.IsSpeedDown() ? 0.5f : 1.0f);
    // Turns a force back into a drag length: with a minimum force of 100 and 2 per pixel, 300
    // needs 100 pixels past the dead zone. Where the length adds no force the division is avoided
    // and the full drag is taken.
    const float beyondDeadZone =
        player.ForcePerPixel() > 0 ? (force - player.MinForce()) / player.ForcePerPixel() : saturation;
    // The drag stays at least 1 past the dead zone, as a shorter one would throw nothing, and
    // stops at the length where more pulling adds nothing.
    const float distance =
        player.ForceMinPixel() + std::clamp(beyondDeadZone * lengthFactor, 1.0f, saturation);
    Aim aim;
    aim.intent = intent;
    aim.dragLocal = Vec2{std::cos(dragAngle), std::sin(dragAngle)} * distance;
    aim.turnAngle = turnAngle;
    // Taken from the final drag, error and clamping included, because IsSettled compares it with
    // the force that the player reports.
    aim.dragForce = player.ForceForDrag(distance);
    aim.flightTime = solution->flightTime;
    return aim;
}

std::optional<Vec2> BotThrower::FindPressPoint(const PlayerControl& player) const {
    const View view = CurrentView();
    // Subtracting the two converted points removes the parent's position and leaves the drag's
    // length in world units.
    const Vec2 longest = LocalToWorld(player, {player.ForceMinPixel() + player.ForceMaxPixel(), 0}) -
                         LocalToWorld(player, {0, 0});
    for (Vec2 spot : PressSpots) {
        const Vec2 world{view.min.x + view.size.x * spot.x, view.min.y + view.size.y * spot.y};
        // A drag of 200 needs the point 150 to the right and 150 up to be in view. A full diagonal
        // drag spans about 0.71 of its length each way, so it fits.
        const bool roomForDrag = IsInView(world + Vec2{longest.Length(), longest.Length()} * 0.75f);
        // A spot over an interface element or on the tap area is refused, since a press there
        // would not begin a drag for a throw.
        if (roomForDrag && !engine::EventSystem::IsPointerOverElement(ToScreen(world)) &&
            !IsOnTapArea(world)) {
            return WorldToLocal(player, world);
        }
    }
    return std::nullopt;
}

BotThrower::Target* BotThrower::Find(const RoleBase* role) {
    auto found = std::find_if(_targets.begin(), _targets.end(),
                              [role](const Target& t) { return t.role.Get() == role; });
    return found != _targets.end() ? &*found : nullptr;
}

std::vector<Vec2> BotThrower::AimPoints(const RoleBase& role, bool atTrunk) {
    std::vector<Vec2> points;
    // The wanted part comes first with its lower points, then the other one with its own, so the
    // aim changes parts only when no point on the first can be reached. Body 0 is the trunk and
    // body 1 the head.
    for (const bool trunk : {atTrunk, !atTrunk}) {
        const Vec2 centre = AimPoint(role, trunk);
        points.push_back(centre);
        const engine::Rigidbody2D* part = role.Body(trunk ? 0 : 1);
        const auto* circle =
            part != nullptr ? part->GetGameObject().GetComponent<engine::CircleCollider2D>() : nullptr;
        if (circle != nullptr) {
            // The collider's radius is in its own units, and the scale brings it to the world's:
            // 40 at a scale of 0.5 is 20, which puts the lower points 10 and 16 below the centre.
            // The absolute value keeps a mirrored part from turning below into above.
            const float radius = circle->Radius() * std::abs(part->GetTransform().LossyScale().y);
            for (const float share : LowerAimShares) {
                points.push_back(centre - Vec2{0, radius * share});
            }
        }
    }
    for (std::size_t index = FirstLimbIndex; index < role.Rigidbody2DArray.size(); ++index) {
        const engine::Rigidbody2D* limb = role.Body(index);
        const auto* collider =
            limb != nullptr ? limb->GetGameObject().GetComponent<engine::Collider2D>() : nullptr;
        // A limb counts only while its collider is enabled and its body simulated; otherwise there
        // is nothing there for a throw to hit.
        if (collider != nullptr && collider->Enabled() && limb->Simulated()) {
            points.push_back(ColliderCentre(limb->GetGameObject()));
        }
    }
    return points;
}

// The centre of the head's (or the trunk's) collider in the world.
Vec2 BotThrower::AimPoint(const RoleBase& role, bool atTrunk) {
    const engine::Rigidbody2D* part = role.Body(atTrunk ? 0 : 1);
    // A role without that body is aimed at through its own object.
    return ColliderCentre(part != nullptr ? part->GetGameObject() : role.GetGameObject());
}

bool BotThrower::IsInView(Vec2 world) {
    const View view = CurrentView();
    return world.x >= view.min.x + ViewMargin && world.x <= view.min.x + view.size.x - ViewMargin &&
           world.y >= view.min.y + ViewMargin && world.y <= view.min.y + view.size.y - ViewMargin;
}

void BotThrower::MovePointer(const PlayerControl& player, Vec2 local, bool press) {
    // The conversion is made anew for each move, so the pointer stays right when the camera or the
    // player's parent has moved in the meantime.
    const Vec2 screen = ToScreen(LocalToWorld(player, local));
    if (press) {
        engine::Input::PointerDown(screen);
    } else {
        engine::Input::PointerMove(screen);
    }
}
