#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint2D.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::RigidbodyType2D;
using engine::Vec2;
using Strings = std::vector<std::string>;

class TriggerScanTest : public PhysicsTest {};

// An enemy swings a held sword (kinematic, posed through its arm) at the player's head (kinematic too).
// Box2D makes no contact between two kinematic bodies; the wrapper's own test finds it.
TEST_F(TriggerScanTest, KinematicSwordHitsKinematicBodyPart) {
    GameObject* enemy = Create("Enemy", {200, 0});
    GameObject* arm = Create("Arm", {200, 0}, enemy);
    Body(arm, RigidbodyType2D::Kinematic);
    Box(arm, {20, 60});
    GameObject* sword = Create("Sword", {0, 0}, arm);
    sword->GetTransform().SetLocalPosition({0, 110, 0});
    Body(sword, RigidbodyType2D::Kinematic);
    Box(sword, {10, 120}, true);
    Log(sword);
    GameObject* head = Create("Head", {90, 130});
    Body(head, RigidbodyType2D::Kinematic);
    Circle(head, 25);
    Log(head);

    // The arm turns from straight up down to the left, 5 degrees a frame, through the head at about 40.
    for (int frame = 0; frame <= 18; ++frame) {
        arm->GetTransform().SetLocalEulerZ(5.0f * frame);
        Frames(1);
    }

    EXPECT_EQ(contacts, (Strings{"Sword trigger-enter Head", "Head trigger-enter Sword",
                                 "Sword trigger-exit Head", "Head trigger-exit Sword"}));
}

TEST_F(TriggerScanTest, NonDynamicTriggerPairs) {
    // Static colliders have no body: a floor, and a trigger area.
    GameObject* floor = Create("Floor", {0, -100});
    Box(floor, {1000, 20});
    Log(floor);
    GameObject* area = Create("Area", {400, 0});
    Box(area, {100, 100}, true);
    Log(area);
    GameObject* blade = Create("Blade", {-300, 0});
    Body(blade, RigidbodyType2D::Kinematic);
    Box(blade, {10, 100}, true);
    Log(blade);
    GameObject* walker = Create("Walker", {-300, 300});
    Body(walker, RigidbodyType2D::Kinematic);
    Box(walker, {40, 40});
    Log(walker);
    Steps(2);
    ASSERT_TRUE(contacts.empty());

    // A kinematic trigger into a static collider, a kinematic collider into a static trigger.
    blade->GetTransform().SetPosition({0, -60});
    walker->GetTransform().SetPosition({400, 0});
    Steps(1);
    EXPECT_EQ(contacts, (Strings{"Floor trigger-enter Blade", "Blade trigger-enter Floor",
                                 "Area trigger-enter Walker", "Walker trigger-enter Area"}));

    // Two kinematic colliders without a trigger make no contact, nor do a static trigger and a static floor.
    contacts.clear();
    walker->GetTransform().SetPosition({-300, -60});
    area->GetTransform().SetPosition({300, -100});
    Steps(2);
    EXPECT_EQ(contacts, (Strings{"Area trigger-exit Walker", "Walker trigger-exit Area"}));
}

// Kinematic parts are posed by animation and never moved by the solver; were they allowed to sleep, a
// dynamic body asleep under them would never be checked again.
TEST_F(TriggerScanTest, KinematicPartsStayAwakeSoTheirTriggersKeepWorking) {
    World().SetGravity(engine::PhysicsWorld::DefaultGravity);
    GameObject* floor = Create("Floor", {0, -100});
    Box(floor, {1000, 20});
    GameObject* corpse = Create("Corpse", {0, -70});
    engine::Rigidbody2D* corpseBody = Body(corpse);
    Box(corpse, {80, 40});
    Log(corpse);
    GameObject* blade = Create("Blade", {-300, 0});
    engine::Rigidbody2D* bladeBody = Body(blade, RigidbodyType2D::Kinematic);
    Box(blade, {10, 100}, true);
    Log(blade);

    Steps(100);
    ASSERT_FALSE(corpseBody->IsAwake());
    EXPECT_TRUE(bladeBody->IsAwake());
    contacts.clear();

    blade->GetTransform().SetPosition({0, -30});
    Steps(2);
    EXPECT_EQ(contacts, (Strings{"Corpse trigger-enter Blade", "Blade trigger-enter Corpse"}));
}

// A part that nothing dynamic is near sits out of Box2D's solver until something comes; a fast spear still
// meets it in the same step as it meets a part kept in the solver by a body joined to it.
TEST_F(TriggerScanTest, SpearMeetsAPartAloneInTheSameStepAsAPartInTheSolver) {
    GameObject* alone = Create("Alone", {300, 0});
    Body(alone, RigidbodyType2D::Kinematic);
    Box(alone, {20, 80});
    GameObject* held = Create("Held", {300, 400});
    engine::Rigidbody2D* heldBody = Body(held, RigidbodyType2D::Kinematic);
    Box(held, {20, 80});
    GameObject* anchor = Create("Anchor", {300, 700});
    Body(anchor);
    Circle(anchor, 10);
    anchor->AddComponent<engine::HingeJoint2D>()->SetConnectedBody(heldBody);
    std::vector<engine::Rigidbody2D*> spears;
    for (float y : {0.0f, 400.0f}) {
        GameObject* spear = Create("Spear", {0, y});
        spears.push_back(Body(spear));
        Circle(spear, 2, true);
    }
    Log(alone);
    Log(held);
    Steps(5);
    for (engine::Rigidbody2D* spear : spears) {
        spear->SetVelocity({1500, 0});
    }

    int aloneStep = -1;
    int heldStep = -1;
    for (int step = 1; step <= 20; ++step) {
        Steps(1);
        for (const std::string& line : contacts) {
            if (line == "Alone trigger-enter Spear" && aloneStep < 0) {
                aloneStep = step;
            }
            if (line == "Held trigger-enter Spear" && heldStep < 0) {
                heldStep = step;
            }
        }
    }
    EXPECT_GT(aloneStep, 0);
    EXPECT_EQ(aloneStep, heldStep);
}

struct Crossing {
    const char* name;
    std::function<void(GameObject* bolt, engine::Rigidbody2D* body)> launch;
    bool hits;
};

class SweepTest : public TriggerScanTest, public testing::WithParamInterface<Crossing> {};

// A small trigger crosses a thin static wall at x = 150 between two steps.
TEST_P(SweepTest, FastTriggerAgainstThinWall) {
    GameObject* wall = Create("Wall", {150, 0});
    Box(wall, {2, 400});
    Log(wall);
    GameObject* bolt = Create("Bolt", {0, 0});
    engine::Rigidbody2D* body =
        Body(bolt, GetParam().name[0] == 'K' ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    Circle(bolt, 2, true);
    Log(bolt);
    Steps(1);

    GetParam().launch(bolt, body);
    Steps(3);

    EXPECT_GT(bolt->GetTransform().Position().x, 200.0f);
    Strings expected;
    if (GetParam().hits) {
        expected = {"Wall trigger-enter Bolt", "Bolt trigger-enter Wall", "Wall trigger-exit Bolt",
                    "Bolt trigger-exit Wall"};
    }
    EXPECT_EQ(contacts, expected);
}

INSTANTIATE_TEST_SUITE_P(Launches, SweepTest,
                         testing::Values(
                             // 120 units a step: from 0 to 120 to 240, never inside the wall.
                             Crossing{"DynamicShot",
                                      [](GameObject*, engine::Rigidbody2D* body) {
                                          body->SetVelocity({6000, 0});
                                      },
                                      true},
                             Crossing{"KinematicSwung",
                                      [](GameObject* bolt, engine::Rigidbody2D*) {
                                          bolt->GetTransform().SetPosition({240, 0});
                                      },
                                      true},
                             Crossing{"KinematicWithVelocity",
                                      [](GameObject*, engine::Rigidbody2D* body) {
                                          body->SetVelocity({6000, 0});
                                      },
                                      true},
                             // Placed by code on the other side: a jump, not a flight through the wall.
                             Crossing{"DynamicPlaced",
                                      [](GameObject* bolt, engine::Rigidbody2D*) {
                                          bolt->GetTransform().SetPosition({240, 0});
                                      },
                                      false}),
                         [](const testing::TestParamInfo<Crossing>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace physicstest
