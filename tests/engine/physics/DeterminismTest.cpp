/*
 * Runs the same simulated battle several times in one process and compares the results as text.
 * RunBattle builds a fresh engine from a seed, plays 180 frames of 1/60 s and returns the contact
 * lines followed by the final pose of the bodies it collected. Equal seeds must give equal text
 * and a different seed different text. The random numbers are drawn in a fixed order as the scene
 * is built and played, so inserting or moving a draw changes the battle for a given seed.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <optional>

#include "PhysicsFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/HingeJoint2D.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;

// A small battle from a seed: ragdoll pieces falling in a heap, a kinematic blade swinging through them and
// spears thrown across. Returns every contact callback and every final pose, as text.
std::string RunBattle(std::uint64_t seed) {
    // Before the engine, which still reports contacts ending as it shuts down.
    std::vector<std::string> log;
    std::optional<engine::Engine> engine;
    engine.emplace();
    engine::Random random(seed);
    engine::Scene& scene = engine->GetScene();
    auto create = [&](const std::string& name, Vec2 at) {
        GameObject* object = scene.CreateObject(name);
        object->GetTransform().SetPosition(at);
        return object;
    };

    GameObject* floor = create("Floor", {0, -400});
    PhysicsTest::Box(floor, {2000, 40});
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 12; ++i) {
        // The braces evaluate from left to right, so x is drawn before y. As two plain function
        // arguments the draws would have no fixed order, and the battle could differ between
        // compilers.
        GameObject* trunk =
            create(fmt::format("Trunk{}", i), {random.Range(-400.0f, 400.0f), random.Range(0.0f, 300.0f)});
        bodies.push_back(PhysicsTest::Body(trunk));
        PhysicsTest::Box(trunk, {30, 60});
        GameObject* head =
            create(fmt::format("Head{}", i), trunk->GetTransform().Position().XY() + Vec2{0, 50});
        bodies.push_back(PhysicsTest::Body(head));
        PhysicsTest::Circle(head, 18);
        auto* neck = head->AddComponent<engine::HingeJoint2D>();
        // The head's body was pushed last, so the one before it is its own trunk. For the first
        // pair the list holds two bodies and this picks index 0.
        neck->SetConnectedBody(bodies[bodies.size() - 2]);
        // The head sits 50 above the trunk, so its anchor lies at 50 - 20 = 30, the top edge of
        // the 60 high trunk.
        neck->SetAnchor({0, -20});
        neck->SetUseLimits(true);
        neck->SetLimits(-30, 30);
        bodies.back()->SetAngularVelocity(random.Range(-200.0f, 200.0f));
        head->AddComponent<ContactLog>(log);
    }
    GameObject* blade = create("Blade", {-600, -300});
    PhysicsTest::Body(blade, RigidbodyType2D::Kinematic);
    PhysicsTest::Box(blade, {10, 200}, true);
    blade->AddComponent<ContactLog>(log);

    for (int frame = 0; frame < 180; ++frame) {
        // Over the run the blade goes from x -600 to -600 + 7 * 179 = 653 and turns by 4 * 179 =
        // 716 degrees, almost twice round.
        blade->GetTransform().SetPosition({-600.0f + 7.0f * static_cast<float>(frame), -300});
        blade->GetTransform().SetLocalEulerZ(4.0f * static_cast<float>(frame));
        // Frames 0, 15 and so on up to 165 throw a spear, twelve in all.
        if (frame % 15 == 0) {
            GameObject* spear = create(fmt::format("Spear{}", frame), {-800, random.Range(-300.0f, 200.0f)});
            Rigidbody2D* body = PhysicsTest::Body(spear);
            PhysicsTest::Box(spear, {80, 6}, true);
            spear->AddComponent<ContactLog>(log);
            body->AddForce({random.Range(60000.0f, 120000.0f), random.Range(0.0f, 30000.0f)});
            bodies.push_back(body);
        }
        engine->Frame(1.0 / 60.0);
    }

    // The text is built while the engine is still alive, so the body pointers are valid and the
    // exits reported during shutdown are not part of it.
    std::string out;
    for (const std::string& line : log) {
        out += line + "\n";
    }
    for (const Rigidbody2D* body : bodies) {
        Vec2 p = body->Position();
        out += fmt::format("{} {:.4f} {:.4f} {:.4f}\n", body->Name(), p.x, p.y, body->Rotation());
    }
    return out;
}

TEST(PhysicsDeterminismTest, SameSeedSameBattle) {
    engine::ErrorReporter::SetStrict(true);
    std::size_t live = engine::Object::LiveCount();
    std::string first = RunBattle(7);
    std::string second = RunBattle(7);
    std::string other = RunBattle(8);
    engine::ErrorReporter::SetStrict(false);

    EXPECT_EQ(first, second);
    // Guards the check above: if the text did not depend on the seed, equal runs would prove
    // little.
    EXPECT_NE(first, other);
    EXPECT_NE(first.find("trigger-enter"), std::string::npos) << "the battle has contacts to compare";
    // Counted after three engines have come and gone, so objects left behind by one of them would
    // show here.
    EXPECT_EQ(engine::Object::LiveCount(), live);
}

} // namespace
} // namespace physicstest
