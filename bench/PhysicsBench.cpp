/*
 * Measures what the engine's physics layer costs over plain Box2D by building one scripted battle
 * twice and timing 150 steps of each. Both builds draw on the same part table, start positions,
 * pose function and launch generator, so a change to a size, limit or build order on one side has
 * to be matched on the other, or the ratio stops comparing like with like. Every benchmark
 * iteration constructs each battle afresh, runs it for one cycle and records both times and their
 * quotient. Building and tearing down stay outside the clock, and medians over the iterations
 * become the reported counters.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

// One physics step of a battle: 8 ragdolls of 11 bodies and 10 hinge joints (4 alive: kinematic, posed by an
// animation, a sword trigger in hand swinging into their neighbours; 4 dead: dynamic, jointed, falling into
// a heap) and 10 spear triggers flying through them. The same battle runs through the engine's physics
// layer (transform sync, write-back, its own kinematic-pair and sweep tests, ordered callbacks) and on a
// bare Box2D world that a hand-written game would step, in the same process, one cycle of each in turn.
namespace {

using engine::Vec2;
using Clock = std::chrono::steady_clock;

constexpr int StepsPerCycle = 150;
constexpr int AliveCount = 4;
constexpr int DeadCount = 4;
constexpr int SpearCount = 10;
constexpr float UnitsPerMetre = 100.0f;
// The upper surface of the floor, not its centre: the floor box is 40 high, so both battles place
// it 20 lower.
constexpr float FloorTop = -480.0f;
// Each battle seeds its own generator with this, so the ten opening launches are identical. Later
// draws come when a spear leaves the field, so they follow each world's own simulation.
constexpr std::uint64_t Seed = 20240611;

// A ragdoll part: where it sits in its parent's frame, its shape, and where its joint holds it (in its own
// frame). Parents come before children.
struct PartDef {
    // Index into Parts, or -1 for the trunk. It must be smaller than the part's own index, because
    // the builders and the bare world's Animate look up the parent's entry while still filling
    // their arrays.
    int parent;
    Vec2 offset;
    // For a circle x is the radius, so the head is 48 across. For a box these are the full width
    // and height.
    Vec2 size; // a circle when size.y is 0
    Vec2 anchor;
    // Joint limits in degrees, measured from the pose the ragdoll is built in. A range such as
    // -120 to 0 lets an elbow bend one way only.
    float lower;
    float upper;
    bool sword;
};

// PoseAngle selects parts by their index here, so reordering rows means changing its cases too.
// Offsets add up along the parent chain: the unrotated sword lies at (30, 20) + (0, -44) + (0,
// -70) = (30, -94) from the trunk.
constexpr std::array<PartDef, 11> Parts{{
    {-1, {0, 0}, {40, 90}, {}, 0, 0, false},            // 0 trunk
    {0, {0, 72}, {24, 0}, {0, -26}, -30, 30, false},    // 1 head
    {0, {-30, 20}, {14, 44}, {0, 20}, -90, 90, false},  // 2 upper arm
    {2, {0, -44}, {12, 40}, {0, 20}, -120, 0, false},   // 3 forearm
    {0, {30, 20}, {14, 44}, {0, 20}, -90, 90, false},   // 4 upper arm, the sword arm
    {4, {0, -44}, {12, 40}, {0, 20}, -120, 0, false},   // 5 forearm
    {0, {-12, -70}, {16, 50}, {0, 24}, -60, 60, false}, // 6 thigh
    {6, {0, -50}, {14, 48}, {0, 24}, 0, 120, false},    // 7 shin
    {0, {12, -70}, {16, 50}, {0, 24}, -60, 60, false},  // 8 thigh
    {8, {0, -50}, {14, 48}, {0, 24}, 0, 120, false},    // 9 shin
    {5, {0, -70}, {8, 100}, {0, 50}, -10, 10, true},    // 10 sword
}};

// Trunks stand 150 apart, at x = -900, -750, -600 and -450. An unbent leg reaches 70 + 50 + 24 =
// 144 below the trunk, which leaves the feet 26 above the floor.
Vec2 AlivePosition(int i) {
    return {-900.0f + 150.0f * static_cast<float>(i), FloorTop + 170.0f};
}
// Each body starts 60 higher than the one before it, so they reach the floor at different times.
Vec2 DeadPosition(int i) {
    return {static_cast<float>(i) * 200.0f, -100.0f + 60.0f * static_cast<float>(i)};
}

// The animation of a living ragdoll's part at a step, in degrees, the same for both worlds.
float PoseAngle(int ragdoll, int part, int step) {
    // The ragdoll's index shifts the phase by one radian, so neighbours don't swing in unison.
    float t = static_cast<float>(step) * 0.02f * 3.0f + static_cast<float>(ragdoll);
    switch (part) {
    case 2:
        return 40.0f * std::sin(t);
    case 3:
        return -30.0f - 30.0f * std::sin(t * 1.3f);
    case 4:
        // Shares its sine with the forearm in the next case, with opposite sign. At sine 1 the arm
        // is at 110 and the forearm at -60, so forearm and sword point at 50 degrees; at sine -1
        // they point at -110 + 20 = -90.
        return 110.0f * std::sin(t * 1.7f);
    case 5:
        return -20.0f - 40.0f * std::sin(t * 1.7f);
    case 6:
    case 8:
        // Using the part index as phase sets the two thighs two radians apart, so the legs don't
        // move together.
        return 20.0f * std::sin(t + static_cast<float>(part));
    default:
        return 0.0f;
    }
}

struct Launch {
    Vec2 position;
    Vec2 velocity;
};

// Braced initialisers are evaluated left to right, so the draws come in a fixed order: height,
// horizontal speed, vertical speed. Plain function arguments would not guarantee that.
Launch NextLaunch(engine::Random& random) {
    return {{-1100.0f, random.Range(-400.0f, 100.0f)},
            {random.Range(1500.0f, 2500.0f), random.Range(100.0f, 500.0f)}};
}

// Spears are triggers, so the floor doesn't stop them and they can drop out below it. Left and top
// need no test, as launches head right and gravity brings them down.
bool Gone(Vec2 p) {
    return p.x > 1100.0f || p.y < -700.0f;
}

float Seconds(Clock::duration d) {
    return std::chrono::duration<float>(d).count();
}

// ---- through the engine ----

class Tally : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider2D&) override { ++enters; }
    void OnTriggerExit(engine::Collider2D&) override { ++exits; }
    int enters = 0;
    int exits = 0;
};

class EngineBattle {
public:
    EngineBattle() : _random(Seed) {
        // Must come first: Create and MakeRagdoll dereference this optional.
        _engine.emplace();
        engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
        (void)world;
        engine::GameObject* floor = Create("Floor", {0, FloorTop - 20});
        floor->AddComponent<engine::BoxCollider2D>()->SetSize({4000, 40});
        for (int i = 0; i < AliveCount; ++i) {
            // Kept because Animate poses these parts every step. The dead ragdolls' parts are not
            // kept, since they are left to the solver.
            _alive.push_back(MakeRagdoll(AlivePosition(i), false));
        }
        for (int i = 0; i < DeadCount; ++i) {
            MakeRagdoll(DeadPosition(i), true);
        }
        for (int i = 0; i < SpearCount; ++i) {
            engine::GameObject* spear = Create("Spear", {-2000, 0});
            auto* body = spear->AddComponent<engine::Rigidbody2D>();
            auto* box = spear->AddComponent<engine::BoxCollider2D>();
            box->SetSize({80, 6});
            box->SetTrigger(true);
            spear->AddComponent<Tally>();
            _spears.push_back(body);
            Relaunch(*body);
        }
        // Done before Run starts its clock, so syncing everything placed above is not charged to
        // the first timed step.
        engine::PhysicsWorld::Get().SyncTransforms();
    }

    // Seconds spent posing the living parts and in the physics steps of one cycle: the same window as the
    // bare world's, which poses its bodies itself.
    float Run() {
        float spent = 0;
        for (int step = 0; step < StepsPerCycle; ++step) {
            Clock::time_point start = Clock::now();
            Animate(step);
            engine::PhysicsWorld::Get().Step();
            spent += Seconds(Clock::now() - start);
        }
        return spent;
    }

private:
    engine::GameObject* Create(const char* name, Vec2 at, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = _engine->GetScene().CreateObject(name, parent);
        object->GetTransform().SetPosition(at);
        return object;
    }

    std::vector<engine::GameObject*> MakeRagdoll(Vec2 at, bool dead) {
        engine::GameObject* root = Create("Character", at);
        std::vector<engine::GameObject*> parts;
        std::vector<engine::Rigidbody2D*> bodies;
        for (const PartDef& def : Parts) {
            // The trunk hangs under an empty root object; every other part hangs under its parent
            // part, so turning a part carries along what is attached to it.
            engine::GameObject* parent = def.parent < 0 ? root : parts[static_cast<std::size_t>(def.parent)];
            engine::GameObject* part = _engine->GetScene().CreateObject("Part", parent);
            part->GetTransform().SetLocalPosition(def.offset);
            auto* body = part->AddComponent<engine::Rigidbody2D>();
            body->SetBodyType(dead ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic);
            if (def.size.y == 0) {
                part->AddComponent<engine::CircleCollider2D>()->SetRadius(def.size.x);
            } else {
                auto* box = part->AddComponent<engine::BoxCollider2D>();
                box->SetSize(def.size);
                box->SetTrigger(def.sword);
            }
            if (def.sword) {
                part->AddComponent<Tally>();
            }
            if (def.parent >= 0) {
                auto* joint = part->AddComponent<engine::HingeJoint2D>();
                joint->SetConnectedBody(bodies[static_cast<std::size_t>(def.parent)]);
                joint->SetAnchor(def.anchor);
                joint->SetUseLimits(true);
                joint->SetLimits(def.lower, def.upper);
                // Living ragdolls get the joint component too, but switched off, as the animation
                // holds their parts together. The bare world creates no joints for them.
                joint->SetEnabled(dead);
            }
            parts.push_back(part);
            bodies.push_back(body);
        }
        return parts;
    }

    void Animate(int step) {
        for (std::size_t r = 0; r < _alive.size(); ++r) {
            for (std::size_t p = 0; p < Parts.size(); ++p) {
                // Only the local angle is set; the transform hierarchy does the chaining that the
                // bare world's Animate computes by hand.
                _alive[r][p]->GetTransform().SetLocalEulerZ(
                    PoseAngle(static_cast<int>(r), static_cast<int>(p), step));
            }
        }
        for (engine::Rigidbody2D* spear : _spears) {
            if (Gone(spear->Position())) {
                Relaunch(*spear);
            }
        }
    }

    void Relaunch(engine::Rigidbody2D& spear) {
        Launch launch = NextLaunch(_random);
        spear.GetTransform().SetPosition(launch.position);
        spear.SetVelocity(launch.velocity);
    }

    // Declared first and so destroyed last. The raw pointers below refer to objects created in
    // this engine's scene and are not deleted here.
    std::optional<engine::Engine> _engine;
    engine::Random _random;
    std::vector<std::vector<engine::GameObject*>> _alive;
    std::vector<engine::Rigidbody2D*> _spears;
};

// ---- bare Box2D ----

class Counter final : public b2ContactListener {
public:
    // Box2D calls this for solid contacts as well as sensors, but never for two kinematic bodies,
    // so a living sword passing through a living neighbour is not reported here.
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
    int begins = 0;
    int ends = 0;
};

b2Vec2 Metres(Vec2 v) {
    return {v.x / UnitsPerMetre, v.y / UnitsPerMetre};
}

class Box2DBattle {
public:
    Box2DBattle() : _world(b2Vec2(0, -9.81f)), _random(Seed) {
        // Box2D keeps the raw pointer, so _counter has to stay in place for as long as the world
        // is stepped.
        _world.SetContactListener(&_counter);
        b2Body* floor = MakeBody(b2_staticBody, {0, FloorTop - 20}, 0);
        AddBox(*floor, {4000, 40}, false);
        for (int i = 0; i < AliveCount; ++i) {
            _alive.push_back(MakeRagdoll(AlivePosition(i), false));
            _alivePositions.push_back(AlivePosition(i));
        }
        for (int i = 0; i < DeadCount; ++i) {
            MakeRagdoll(DeadPosition(i), true);
        }
        for (int i = 0; i < SpearCount; ++i) {
            b2Body* spear = MakeBody(b2_dynamicBody, {-2000, 0}, 0);
            AddBox(*spear, {80, 6}, true);
            SetMass(*spear);
            _spears.push_back(spear);
            Relaunch(*spear);
        }
    }

    float Run() {
        float spent = 0;
        for (int step = 0; step < StepsPerCycle; ++step) {
            Clock::time_point start = Clock::now();
            Animate(step);
            // A step of 0.02 s with 8 velocity and 3 position iterations, so a cycle covers 3
            // simulated seconds.
            _world.Step(0.02f, 8, 3);
            spent += Seconds(Clock::now() - start);
        }
        return spent;
    }

private:
    b2Body* MakeBody(b2BodyType type, Vec2 at, float degrees) {
        b2BodyDef def;
        def.type = type;
        def.position = Metres(at);
        def.angle = degrees * engine::Mathf::Deg2Rad;
        def.angularDamping = 0.05f;
        // Living parts are moved by SetTransform and have no velocity, so Box2D would take them
        // for resting and let them sleep. It skips updating a contact when neither body is awake.
        def.allowSleep = type != b2_kinematicBody;
        return _world.CreateBody(&def);
    }

    static void AddBox(b2Body& body, Vec2 size, bool sensor) {
        b2PolygonShape box;
        // SetAsBox takes half extents: a spear of 80 by 6 units becomes 0.4 by 0.03 metres.
        box.SetAsBox(size.x / 2 / UnitsPerMetre, size.y / 2 / UnitsPerMetre);
        AddFixture(body, box, sensor);
    }
    static void AddFixture(b2Body& body, const b2Shape& shape, bool sensor) {
        // CreateFixture clones the shape, so callers may pass one from their stack. The non-zero
        // density gives SetMass a mass to scale.
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.friction = 0.4f;
        def.isSensor = sensor;
        body.CreateFixture(&def);
    }
    // Mass 1 whatever the size, as the game's bodies have.
    static void SetMass(b2Body& body) {
        b2MassData data;
        body.GetMassData(&data);
        // Kinematic and static bodies report mass 0, which would be divided by below.
        if (body.GetType() != b2_dynamicBody || data.mass <= 0) {
            return;
        }
        // Inertia is scaled with the mass to keep the shape's resistance to turning in proportion.
        // The trunk, 0.4 by 0.9 m, goes from mass 0.36 and inertia 0.029 to 1 and 0.081.
        data.I /= data.mass;
        data.mass = 1;
        body.SetMassData(&data);
    }

    std::vector<b2Body*> MakeRagdoll(Vec2 at, bool dead) {
        std::vector<b2Body*> bodies;
        std::vector<Vec2> positions;
        for (const PartDef& def : Parts) {
            Vec2 position =
                def.parent < 0 ? at : positions[static_cast<std::size_t>(def.parent)] + def.offset;
            b2Body* body = MakeBody(dead ? b2_dynamicBody : b2_kinematicBody, position, 0);
            if (def.size.y == 0) {
                b2CircleShape circle;
                circle.m_radius = def.size.x / UnitsPerMetre;
                AddFixture(*body, circle, false);
            } else {
                AddBox(*body, def.size, def.sword);
            }
            // Has to follow the fixture, because adding one with density makes Box2D recompute the
            // mass.
            SetMass(*body);
            if (dead && def.parent >= 0) {
                b2RevoluteJointDef joint;
                // Initialize takes a world point and derives local anchors and the reference angle
                // from where both bodies are now. Nothing is rotated yet, so plain addition finds
                // it: the head's is 72 - 26 = 46 above the trunk's centre.
                joint.Initialize(bodies[static_cast<std::size_t>(def.parent)], body,
                                 Metres(position + def.anchor));
                joint.enableLimit = true;
                joint.lowerAngle = def.lower * engine::Mathf::Deg2Rad;
                joint.upperAngle = def.upper * engine::Mathf::Deg2Rad;
                _world.CreateJoint(&joint);
            }
            bodies.push_back(body);
            positions.push_back(position);
        }
        return bodies;
    }

    // What a game on bare Box2D does to pose its animated parts: chain the local poses, place the bodies.
    void Animate(int step) {
        // Scratch space reused for each ragdoll. Parents come first, so a parent's entry already
        // belongs to the current ragdoll when a child reads it.
        std::array<Vec2, Parts.size()> positions;
        std::array<float, Parts.size()> angles;
        for (std::size_t r = 0; r < _alive.size(); ++r) {
            for (std::size_t p = 0; p < Parts.size(); ++p) {
                const PartDef& def = Parts[p];
                float local = PoseAngle(static_cast<int>(r), static_cast<int>(p), step);
                if (def.parent < 0) {
                    positions[p] = _alivePositions[r];
                    angles[p] = local;
                } else {
                    auto parent = static_cast<std::size_t>(def.parent);
                    float rad = angles[parent] * engine::Mathf::Deg2Rad;
                    // Turns the offset by the parent's world angle. With an upper arm at 90
                    // degrees, the forearm's (0, -44) becomes (44, 0).
                    Vec2 turned{std::cos(rad) * def.offset.x - std::sin(rad) * def.offset.y,
                                std::sin(rad) * def.offset.x + std::cos(rad) * def.offset.y};
                    positions[p] = positions[parent] + turned;
                    angles[p] = angles[parent] + local;
                }
                _alive[r][p]->SetTransform(Metres(positions[p]), angles[p] * engine::Mathf::Deg2Rad);
            }
        }
        for (b2Body* spear : _spears) {
            b2Vec2 p = spear->GetPosition();
            if (Gone({p.x * UnitsPerMetre, p.y * UnitsPerMetre})) {
                Relaunch(*spear);
            }
        }
    }

    void Relaunch(b2Body& spear) {
        Launch launch = NextLaunch(_random);
        spear.SetTransform(Metres(launch.position), 0);
        // Setting a non-zero velocity also wakes a sleeping body, which SetTransform alone does
        // not.
        spear.SetLinearVelocity(Metres(launch.velocity));
    }

    b2World _world;
    Counter _counter;
    engine::Random _random;
    std::vector<std::vector<b2Body*>> _alive;
    std::vector<Vec2> _alivePositions;
    std::vector<b2Body*> _spears;
};

// Sorts its own copy, so the caller's order survives. With an even count it takes the upper of the
// two middle values: 3 for 1, 2, 3, 4.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void BM_PhysicsStepEngineVersusBareBox2D(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    std::vector<double> throughEngine;
    std::vector<double> bare;
    std::vector<double> ratios;
    for (auto _ : state) {
        // Alternate which goes first, so neither always meets the other's cold caches.
        bool engineFirst = throughEngine.size() % 2 == 0;
        float a = 0;
        float b = 0;
        if (engineFirst) {
            // The temporary is destroyed at the end of the statement, so the two battles never
            // exist at the same time.
            a = EngineBattle().Run();
            b = Box2DBattle().Run();
        } else {
            b = Box2DBattle().Run();
            a = EngineBattle().Run();
        }
        throughEngine.push_back(a);
        bare.push_back(b);
        ratios.push_back(a / b);
        // With UseManualTime this is the time that counts towards MinTime, so construction is left
        // out.
        state.SetIterationTime(a + b);
    }
    // Medians, and the ratio of each pair of neighbouring cycles: on a shared machine a burst of load then
    // moves one figure, not the comparison.
    state.counters["engine_us_per_step"] = Median(throughEngine) / StepsPerCycle * 1e6;
    // Seconds per cycle to microseconds per step: 0.003 s over 150 steps gives 20.
    state.counters["box2d_us_per_step"] = Median(bare) / StepsPerCycle * 1e6;
    state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_PhysicsStepEngineVersusBareBox2D)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
