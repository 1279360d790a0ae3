/*
 * Pins down which contact callbacks reach which object, in what order and at what moment. Blades
 * and parts are moved, reshaped, disabled or destroyed, the world is stepped, and the lines that
 * the ContactLog components wrote into the shared contacts list are compared with the expected
 * ones. Many tests first let a contact begin, clear the list and then make one change, so that
 * what remains is the effect of that change alone. Hooks passed to Log act from inside a delivery,
 * which is how the tests change the world while contacts are being handed out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Collider2D;
using engine::GameObject;
using engine::RigidbodyType2D;
using engine::Vec2;
using Strings = std::vector<std::string>;

class ContactDeliveryTest : public PhysicsTest {
protected:
    // A kinematic trigger blade, away from everything until a test moves it.
    GameObject* Blade(const std::string& name, Vec2 position = {-1000, 0}) {
        GameObject* blade = Create(name, position);
        Body(blade, RigidbodyType2D::Kinematic);
        Box(blade, {10, 100}, true);
        Log(blade);
        return blade;
    }
    // Parts are solid and kinematic. Against a kinematic blade they form the kind of pair that the
    // wrapper has to find itself, as Box2D does not report it.
    GameObject* Part(const std::string& name, Vec2 position) {
        GameObject* part = Create(name, position);
        Body(part, RigidbodyType2D::Kinematic);
        Box(part, {40, 30});
        Log(part);
        return part;
    }
    // Changes the transform alone. The contacts that result show up in the following step, so a
    // move is followed by Steps before anything is checked.
    static void MoveTo(GameObject* object, Vec2 position) { object->GetTransform().SetPosition(position); }
};

TEST_F(ContactDeliveryTest, HandlersRunAfterTheStepAndMayReshapeTheWorld) {
    World().SetGravity(engine::PhysicsWorld::DefaultGravity);
    GameObject* floor = Create("Floor", {0, -100});
    Box(floor, {1000, 20});
    Log(floor);
    GameObject* spear = Create("Spear");
    engine::Rigidbody2D* body = Body(spear);
    Box(spear, {10, 10}, true);
    engine::Rigidbody2D* spawned = nullptr;
    // The early return matters for the exit that follows once the floor is destroyed, since the
    // reshaping below is meant to happen on the enter alone.
    Log(spear, [&](const std::string& callback, Collider2D& other) {
        if (callback != "trigger-enter") {
            return;
        }
        // The pose was written back before any handler runs.
        EXPECT_EQ(spear->GetTransform().Position().XY(), body->Position());
        // Inside Box2D's step each of these would hit its world lock.
        body->SetBodyType(RigidbodyType2D::Kinematic);
        body->SetVelocity({});
        GameObject* ball = Create("Ball", {500, 500});
        spawned = Body(ball);
        Circle(ball, 5);
        engine::Destroy(&other.GetGameObject());
    });

    Frames(60);

    // The floor was created first and so is told first. Once destroyed it hears nothing more,
    // which leaves the spear as the sole receiver of the exit.
    EXPECT_EQ(contacts, (Strings{"Floor trigger-enter Spear", "Spear trigger-enter Floor",
                                 "Spear trigger-exit Floor"}));
    // The spear stopped where it met the floor's top, and the ball made in the handler fell.
    EXPECT_NEAR(spear->GetTransform().Position().y, -90.0f, 20.0f);
    ASSERT_NE(spawned, nullptr);
    EXPECT_LT(spawned->Position().y, 450.0f);
}

TEST_F(ContactDeliveryTest, PairsGoInCreationOrderLowerColliderFirst) {
    GameObject* blade = Blade("S");
    // Created in the order C, A, B and stacked in another.
    Part("C", {200, 35});
    Part("A", {200, -35});
    Part("B", {200, 0});
    Steps(1);
    ASSERT_TRUE(contacts.empty());

    MoveTo(blade, {200, 0});
    Steps(1);

    EXPECT_EQ(contacts, (Strings{"S trigger-enter C", "C trigger-enter S", "S trigger-enter A",
                                 "A trigger-enter S", "S trigger-enter B", "B trigger-enter S"}));
}

TEST_F(ContactDeliveryTest, ColliderTakenOutByAHandlerGetsNoFurtherContacts) {
    GameObject* blade = Create("S", {-1000, 0});
    Body(blade, RigidbodyType2D::Kinematic);
    Collider2D* edge = Box(blade, {10, 100}, true);
    bool first = true;
    Log(blade, [&](const std::string&, Collider2D&) {
        // True for the first callback alone; later ones leave the collider as the test sets it, so
        // enabling it again below is not undone.
        if (std::exchange(first, false)) {
            edge->SetEnabled(false); // the spear sticks in what it hit first
        }
    });
    Part("P1", {200, 20});
    Part("P2", {200, -20});

    MoveTo(blade, {200, 0});
    Steps(3);
    // Both contacts begin in one step, but disabling the collider during the first callback drops
    // everything still to be delivered: P1's side of the same contact, the whole P2 pair, and an
    // exit for the contact already announced.
    EXPECT_EQ(contacts, Strings{"S trigger-enter P1"});

    // Back in the world it meets both afresh.
    contacts.clear();
    edge->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(contacts, (Strings{"S trigger-enter P1", "P1 trigger-enter S", "S trigger-enter P2",
                                 "P2 trigger-enter S"}));
}

struct Removal {
    const char* name;
    // One way of taking the part, or just its collider, out of the world. The test body is the
    // same for all of them, since the partner should not notice a difference.
    std::function<void(GameObject* part)> remove;
};

class PartnerExitTest : public ContactDeliveryTest, public testing::WithParamInterface<Removal> {};

TEST_P(PartnerExitTest, TheOtherSideHearsTheContactEnd) {
    GameObject* blade = Blade("S", {200, 0});
    GameObject* part = Part("P", {200, 0});
    Frames(3);
    // Three frames of unbroken overlap give one enter per side, so a lasting contact is not
    // announced again.
    ASSERT_EQ(contacts, (Strings{"S trigger-enter P", "P trigger-enter S"}));
    contacts.clear();

    GetParam().remove(part);
    Frames(3);

    // The removed side stays silent even where its object and its log live on, as when just the
    // collider is disabled. The blade hears one exit and, as checked next, keeps its own collider
    // in the world.
    EXPECT_EQ(contacts, Strings{"S trigger-exit P"});
    ASSERT_NE(blade->GetComponent<Collider2D>(), nullptr);
    EXPECT_TRUE(blade->GetComponent<Collider2D>()->IsInWorld());
}

INSTANTIATE_TEST_SUITE_P(
    Removals, PartnerExitTest,
    testing::Values(Removal{"Destroyed", [](GameObject* part) { engine::Destroy(part); }},
                    Removal{"ColliderDisabled",
                            [](GameObject* part) { part->GetComponent<Collider2D>()->SetEnabled(false); }},
                    Removal{"Deactivated", [](GameObject* part) { part->SetActive(false); }},
                    Removal{"NotSimulated",
                            [](GameObject* part) {
                                part->GetComponent<engine::Rigidbody2D>()->SetSimulated(false);
                            }},
                    Removal{"ColliderDestroyed",
                            [](GameObject* part) { engine::Destroy(part->GetComponent<Collider2D>()); }}),
    [](const testing::TestParamInfo<Removal>& info) { return std::string(info.param.name); });

struct Reshape {
    const char* name;
    RigidbodyType2D bladeType;
    std::function<void(GameObject* blade)> change;
    // Callbacks expected after the change. An empty list means that the contact outlives the
    // change and neither side hears an exit or a second enter.
    Strings expected;
};

class RebuildTest : public ContactDeliveryTest, public testing::WithParamInterface<Reshape> {};

TEST_P(RebuildTest, RebuildingACollider) {
    GameObject* blade = Create("S", {200, 0});
    Body(blade, GetParam().bladeType);
    Box(blade, {10, 100}, true);
    Log(blade);
    Part("P", {200, 0});
    Steps(2);
    ASSERT_EQ(contacts, (Strings{"S trigger-enter P", "P trigger-enter S"}));
    contacts.clear();

    // The part covers x 180 to 220 and y -15 to 15. Grown to 20 by 120 or scaled down to 5 by 50,
    // the blade still overlaps it, but an offset of 300 puts the blade at x 500 and ends the
    // contact.
    GetParam().change(blade);
    // Several steps, so that an exit and enter arriving late would be caught too.
    Steps(3);

    EXPECT_EQ(contacts, GetParam().expected);
}

const auto Grow = [](GameObject* blade) { blade->GetComponent<engine::BoxCollider2D>()->SetSize({20, 120}); };
const auto Scale = [](GameObject* blade) { blade->GetTransform().SetLocalScale({0.5f, 0.5f, 1}); };
const auto MoveAway = [](GameObject* blade) { blade->GetComponent<Collider2D>()->SetOffset({300, 0}); };

INSTANTIATE_TEST_SUITE_P(Changes, RebuildTest,
                         testing::Values(Reshape{"KinematicGrows", RigidbodyType2D::Kinematic, Grow, {}},
                                         Reshape{"KinematicScaled", RigidbodyType2D::Kinematic, Scale, {}},
                                         Reshape{"KinematicMovedAway",
                                                 RigidbodyType2D::Kinematic,
                                                 MoveAway,
                                                 {"S trigger-exit P", "P trigger-exit S"}},
                                         Reshape{"DynamicGrows", RigidbodyType2D::Dynamic, Grow, {}},
                                         Reshape{"DynamicScaled", RigidbodyType2D::Dynamic, Scale, {}},
                                         Reshape{"DynamicMovedAway",
                                                 RigidbodyType2D::Dynamic,
                                                 MoveAway,
                                                 {"S trigger-exit P", "P trigger-exit S"}}),
                         [](const testing::TestParamInfo<Reshape>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ContactDeliveryTest, TurningIntoACollisionEndsTheTriggerContactFirst) {
    GameObject* block = Create("Block", {0, 0});
    Body(block);
    Collider2D* blockBox = Box(block, {40, 40}, true);
    Log(block);
    GameObject* wall = Create("Wall", {30, 0});
    Box(wall, {40, 200});
    Log(wall);
    // The block reaches x 20 and the wall starts at x 10, so they overlap by 10 from the start.
    Steps(2);
    ASSERT_EQ(contacts, (Strings{"Block trigger-enter Wall", "Wall trigger-enter Block"}));
    contacts.clear();

    blockBox->SetTrigger(false);
    Steps(1);

    // The two kinds of contact never overlap in time: both sides hear the trigger end before
    // either hears the collision begin, all within a single step.
    EXPECT_EQ(contacts, (Strings{"Block trigger-exit Wall", "Wall trigger-exit Block",
                                 "Block collision-enter Wall", "Wall collision-enter Block"}));
}

TEST_F(ContactDeliveryTest, LayerMatrixFiltersBoxAndOwnContactsAndFollowsLayerChanges) {
    int player = engine::Layers::Define("Player");
    int enemy = engine::Layers::Define("Enemy");
    World().SetLayerCollision(player, enemy, false);
    // One pair Box2D reports (a dynamic trigger), one the wrapper finds (kinematic against kinematic).
    GameObject* spear = Create("Spear", {0, 0});
    Body(spear);
    Box(spear, {10, 10}, true);
    Log(spear);
    GameObject* blade = Blade("Blade", {300, 0});
    GameObject* head = Part("Head", {0, 0});
    GameObject* chest = Part("Chest", {300, 0});
    // Layers are assigned after the colliders were added, so the filter has to follow the object's
    // current layer and not the one it had when the shape was made.
    for (GameObject* weapon : {spear, blade}) {
        weapon->SetLayer(player);
    }
    for (GameObject* part : {head, chest}) {
        part->SetLayer(enemy);
    }
    Steps(3);
    EXPECT_TRUE(contacts.empty());

    // The matrix entry covers player against enemy. With the parts on the default layer it no
    // longer applies, and the overlaps that were there all along must now be reported.
    head->SetLayer(engine::Layers::Default);
    chest->SetLayer(engine::Layers::Default);
    Steps(3);
    // Box2D makes the contact it filtered out at the end of the next step, and finds it touching one later.
    EXPECT_THAT(contacts,
                testing::UnorderedElementsAre("Spear trigger-enter Head", "Head trigger-enter Spear",
                                              "Blade trigger-enter Chest", "Chest trigger-enter Blade"));
}

// A handler that waits for the end of the step's deliveries hears of every contact of the step first; one
// that asks outside a delivery runs at once.
TEST_F(ContactDeliveryTest, AfterContactsRunsOnceTheStepsDeliveriesAreOver) {
    GameObject* blade = Blade("Blade");
    Part("Near", {-10, 0});
    Part("Far", {10, 0});
    // Taken before the second Log call below, while the blade has a single ContactLog. That call
    // adds another one, so from then on the blade's callbacks are written twice.
    engine::Component& owner = *blade->GetComponent<ContactLog>();
    int asked = 0;
    Log(blade, [&](const std::string& callback, Collider2D& /*other*/) {
        // The counter makes one request even though the blade gets several enters in the step.
        if (callback == "trigger-enter" && asked++ == 0) {
            World().AfterContacts(owner, [&] { contacts.push_back("after"); });
        }
    });
    World().AfterContacts(owner, [&] { contacts.push_back("at once"); });
    EXPECT_EQ(contacts, Strings{"at once"});
    contacts.clear();

    MoveTo(blade, {0, 0});
    Steps(1);

    ASSERT_EQ(std::count(contacts.begin(), contacts.end(), "after"), 1);
    EXPECT_EQ(contacts.back(), "after") << "after every callback of the step";
    // Near and Far both overlap the blade at x 0, so their enters fall in the same step. With
    // \"after\" last in the list, it must have waited for the contacts of both.
    EXPECT_THAT(contacts, testing::Contains("Far trigger-enter Blade"));
    EXPECT_THAT(contacts, testing::Contains("Near trigger-enter Blade"));
}

} // namespace
} // namespace physicstest
