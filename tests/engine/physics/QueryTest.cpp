#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/Physics2D.h"

namespace physicstest {
namespace {

using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Vec2;
using Strings = std::vector<std::string>;

class QueryTest : public PhysicsTest {
protected:
    QueryTest() : enemy(engine::Layers::Define("Enemy")) {}

    static Strings Names(const std::vector<Collider2D*>& colliders) {
        Strings names;
        for (const Collider2D* c : colliders) {
            names.push_back(c->Name());
        }
        return names;
    }
    static Strings Names(const std::vector<RaycastHit2D>& hits) {
        Strings names;
        for (const RaycastHit2D& hit : hits) {
            names.push_back(hit.collider->Name());
        }
        return names;
    }
    std::uint32_t AllButEnemy() const { return Physics2D::AllLayers & ~engine::Layers::Bit(enemy); }

    int enemy;
};

TEST_F(QueryTest, OverlapCircleIsExactSkipsDisabledAndKeepsCreationOrder) {
    Collider2D* first = Circle(Create("A", {20, 0}), 10);
    Box(Create("B", {-20, 0}), {20, 20});
    Circle(Create("C", {0, 20}), 5, true);
    // Its bounds reach into the circle, its diamond does not.
    GameObject* diamond = Create("D", {27, 27});
    diamond->GetTransform().SetLocalEulerZ(45);
    Box(diamond, {20, 20});
    Box(Create("E", {0, 0}), {10, 10})->SetEnabled(false);
    GameObject* foe = Create("F", {0, -20});
    foe->SetLayer(enemy);
    Box(foe, {10, 10});
    Box(Create("Far", {300, 0}), {10, 10});
    // Re-entering the world puts the first collider's fixture last in Box2D's tree; the order stays.
    first->SetEnabled(false);
    first->SetEnabled(true);

    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 25)), (Strings{"A", "B", "C", "F"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 25, AllButEnemy())), (Strings{"A", "B", "C"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 25, engine::Layers::Bit(enemy))), Strings{"F"});
}

TEST_F(QueryTest, RaycastHitsTriggersNearestFirstAndWhatHoldsItsStart) {
    Box(Create("Far", {400, 0}), {20, 200});
    GameObject* middle = Create("Middle", {250, 0});
    middle->SetLayer(enemy);
    Circle(middle, 10);
    Box(Create("Near", {100, 0}), {10, 50}, true);
    Box(Create("Behind", {-100, 0}), {10, 50});
    Box(Create("Start", {0, 0}), {30, 30});

    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 1000);
    ASSERT_EQ(Names(hits), (Strings{"Start", "Near", "Middle", "Far"}));
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].normal, (Vec2{-1, 0}));
    EXPECT_NEAR(hits[1].distance, 95.0f, 0.1f);
    EXPECT_NEAR(hits[1].point.x, 95.0f, 0.1f);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 240.0f, 0.1f);
    EXPECT_NEAR(hits[3].distance, 390.0f, 0.1f);
    EXPECT_NEAR(hits[3].fraction, 0.39f, 1e-4f);

    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 1000, AllButEnemy())),
              (Strings{"Start", "Near", "Far"}));
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 200)), (Strings{"Start", "Near"}));
    EXPECT_EQ(Physics2D::Raycast({50, 0}, {1, 0}, 1000).collider->Name(), "Near");
    EXPECT_FALSE(Physics2D::Raycast({50, 0}, {0, 1}, 1000));
}

TEST_F(QueryTest, CircleCastIsWidenedByItsRadiusAndSortedByDistance) {
    Box(Create("Wall", {500, 0}), {10, 400});
    Circle(Create("Offset", {300, 22}), 5);
    Circle(Create("Clear", {200, 30}), 5);
    Circle(Create("Near", {100, 0}), 5, true);

    std::vector<RaycastHit2D> hits = Physics2D::CircleCastAll({0, 0}, 20, {1, 0}, 1000);
    ASSERT_EQ(Names(hits), (Strings{"Near", "Offset", "Wall"}));
    // Box2D's shape cast stops once the shapes overlap by about a slop (half a unit).
    EXPECT_NEAR(hits[0].distance, 75.0f, 2.5f);
    EXPECT_NEAR(hits[1].distance, 288.1f, 2.5f);
    EXPECT_NEAR(hits[2].distance, 475.0f, 2.5f);
    EXPECT_LT(hits[0].distance, hits[1].distance);

    EXPECT_EQ(Physics2D::CircleCast({0, 0}, 20, {1, 0}, 200).collider->Name(), "Near");
    EXPECT_TRUE(Physics2D::CircleCastAll({0, 0}, 20, {0, -1}, 1000).empty());
    // Starting on top of a collider hits it at once.
    RaycastHit2D inside = Physics2D::CircleCast({95, 0}, 20, {1, 0}, 1000);
    EXPECT_EQ(inside.collider->Name(), "Near");
    EXPECT_EQ(inside.distance, 0.0f);
}

// A long cast is looked up a stretch at a time: along a diagonal way across the field, whatever lies within
// its reach is met, at the start, where two stretches meet and at the far end, and what lies just beyond
// its reach (beside the way or past its end) is not.
TEST_F(QueryTest, LongDiagonalCircleCastMeetsWhatLiesAlongTheWholeWay) {
    struct Placed {
        const char* name;
        float along;
        float across;
    };
    const Vec2 origin{-700, 700};
    const Vec2 direction = Vec2{1, -1}.Normalized();
    const Vec2 side{-direction.y, direction.x};
    // A cast of radius 20 reaches circles of radius 5 whose centres lie within 25 of its way.
    for (const Placed& placed :
         {Placed{"Start", 30, 0}, Placed{"StretchEnd", 100, 22}, Placed{"Middle", 1050, -22},
          Placed{"FarEnd", 1990, 22}, Placed{"Beside", 600, 27}, Placed{"Past", 2030, 0}}) {
        Circle(Create(placed.name, origin + direction * placed.along + side * placed.across), 5);
    }

    std::vector<RaycastHit2D> hits = Physics2D::CircleCastAll(origin, 20, direction, 2000);
    ASSERT_EQ(Names(hits), (Strings{"Start", "StretchEnd", "Middle", "FarEnd"}));
    // Where the two circles first touch: 25 apart, 22 of it across the way.
    EXPECT_NEAR(hits[3].distance, 1990.0f - std::sqrt(25.0f * 25.0f - 22.0f * 22.0f), 2.5f);
}

TEST_F(QueryTest, QueriesSeeWhatMovedSinceTheLastStep) {
    GameObject* crate = Create("Crate", {0, 0});
    Box(crate, {20, 20});
    Steps(1);
    crate->GetTransform().SetPosition({500, 500});
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 5).empty());
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({500, 500}, 5)), Strings{"Crate"});
}

// A fighter's animated part that nothing dynamic comes near sits out of Box2D's solver; queries still find it
// wherever its animation has carried and turned it.
TEST_F(QueryTest, AnimatedPartAloneIsFoundWhereItsAnimationPutsIt) {
    GameObject* fighter = Create("Fighter", {0, 0});
    GameObject* arm = Create("Arm", {0, 0}, fighter);
    arm->GetTransform().SetLocalPosition({50, 0, 0});
    Body(arm, engine::RigidbodyType2D::Kinematic);
    Box(arm, {10, 40});
    Steps(1);
    for (int step = 0; step < 45; ++step) {
        fighter->GetTransform().SetLocalPosition({3.0f * static_cast<float>(step + 1), 0, 0});
        arm->GetTransform().Rotate(2);
        Steps(1);
    }
    // Now at (185, 0), lying along x.
    const Vec2 at = arm->GetTransform().Position().XY();
    ASSERT_NEAR(at.x, 185.0f, 1e-3f);

    EXPECT_TRUE(Physics2D::OverlapCircleAll({50, 0}, 2).empty());
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(at + Vec2{15, 0}, 2)), Strings{"Arm"});
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(at - Vec2{15, 0}, 2)), Strings{"Arm"});
    EXPECT_TRUE(Physics2D::OverlapCircleAll(at + Vec2{0, 15}, 2).empty());
    RaycastHit2D ray = Physics2D::Raycast(at - Vec2{200, 0}, {1, 0}, 400);
    ASSERT_NE(ray.collider, nullptr);
    EXPECT_EQ(ray.collider->Name(), "Arm");
    EXPECT_NEAR(ray.distance, 180.0f, 0.1f);
    RaycastHit2D circle = Physics2D::CircleCast(at - Vec2{200, 0}, 5, {1, 0}, 400);
    ASSERT_NE(circle.collider, nullptr);
    // Within the polygon's skin.
    EXPECT_NEAR(circle.distance, 175.0f, 0.5f);
}

TEST_F(QueryTest, NonFiniteQueriesFindNothing) {
    Box(Create("Crate", {0, 0}), {20, 20});
    EXPECT_TRUE(Physics2D::OverlapCircleAll({NAN, 0}, 5).empty());
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {1, 0}, INFINITY).empty());
    EXPECT_TRUE(Physics2D::CircleCastAll({0, 0}, NAN, {1, 0}, 10).empty());
}

} // namespace
} // namespace physicstest
