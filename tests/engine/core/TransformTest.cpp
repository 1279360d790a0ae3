/*
 * Checks that positions, angles about z and scales carry correctly between local and world space.
 * Tests set local poses along a parent chain, read the world pose, and compare it with hand-worked
 * numbers, with a matrix rebuilt from its parts, or with the values read before a change. Three
 * parameterized suites repeat this for different new parents, for chains with flips, and for
 * changes made after the world pose was already read. The last tests cover input that is not
 * finite and a parent scaled to zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/EngineFixture.h"

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using enginetest::EngineFixture;

namespace {

// An absolute limit, also for coordinates in the hundreds. Near 1200 neighbouring floats lie about
// 0.00012 apart, so a few rounding steps still fit.
constexpr float Tolerance = 1e-3f;

// The trace adds the label to a failure, which would otherwise point only at these shared lines.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
    EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

// Both sides are widened in the same way, so z adds no difference of its own.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    ExpectNear(Vec3(actual), Vec3(expected), what);
}

// Angles compare on the circle, so that 359.9999 and 0 count as equal.
void ExpectAngle(float actual, float expected, const char* what) {
    SCOPED_TRACE(what);
    // The range is checked apart from the difference: -0.00001 and 360 are both as good as 0 on
    // the circle, but a getter must return neither.
    EXPECT_GE(actual, 0.0f);
    EXPECT_LT(actual, 360.0f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(actual, expected), 0.0f, Tolerance);
}

// The whole local-to-world matrix: what a renderer or a physics body would actually use.
void ExpectSameMatrix(const engine::Affine2& actual, const engine::Affine2& expected, const char* what) {
    // Compares entries instead of angle and scale, since different pairs can describe one matrix:
    // a scale of (-1, -1) is the same as a half turn.
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.a, expected.a, Tolerance);
    EXPECT_NEAR(actual.b, expected.b, Tolerance);
    EXPECT_NEAR(actual.c, expected.c, Tolerance);
    EXPECT_NEAR(actual.d, expected.d, Tolerance);
    EXPECT_NEAR(actual.tx, expected.tx, Tolerance);
    EXPECT_NEAR(actual.ty, expected.ty, Tolerance);
}

// Sets local values only; for an object without a parent they are the world pose too.
void SetPose(GameObject* object, Vec3 position, float degrees, Vec3 scale) {
    Transform& t = object->GetTransform();
    t.SetLocalPosition(position);
    t.SetLocalEulerZ(degrees);
    t.SetLocalScale(scale);
}

class TransformTest : public EngineFixture {
protected:
    // Root at (100, 50) turned 90 degrees and doubled; child 10 along the root's x, turned 45 more and
    // stretched 3 times along its y; grandchild 5 along the child's y.
    void BuildChain() {
        root = Create("Root");
        child = Create("Child", root);
        grandchild = Create("Grandchild", child);
        SetPose(root, {100, 50, 0}, 90, {2, 2, 1});
        SetPose(child, {10, 0, 0}, 45, {1, 3, 1});
        SetPose(grandchild, {0, 5, 0}, 0, {1, 1, 1});
    }

    GameObject* root = nullptr;
    GameObject* child = nullptr;
    GameObject* grandchild = nullptr;
};

TEST_F(TransformTest, WorldPoseFollowsAParentChainWithRotationAndScale) {
    BuildChain();
    // The grandchild's offset of 5, stretched by 3, is 15 long. Turned by 45 degrees, each of its
    // components has the size 15 * sqrt(0.5), about 10.607, which puts the grandchild near
    // (78.787, 48.787).
    const float r = 15.0f * std::sqrt(0.5f);
    // Child: root position + root rotation of (2 * 10, 0).
    ExpectNear(child->GetTransform().Position(), {100, 70, 0}, "child position");
    // Grandchild in the child's parent space: (10, 0) + R45 (0, 3 * 5) = (10 - r, r); then through the root.
    ExpectNear(grandchild->GetTransform().Position(), {100 - 2 * r, 50 + 2 * (10 - r), 0}, "grandchild");
    // The turns add up: 90 + 45 + 0.
    ExpectAngle(grandchild->GetTransform().EulerZ(), 135, "grandchild rotation");
    // The scales multiply along each axis: 2 * 1 * 1 for x and 2 * 3 * 1 for y.
    ExpectNear(grandchild->GetTransform().LossyScale(), {2, 6, 1}, "grandchild scale");
}

TEST_F(TransformTest, WorldAndLocalPointsRoundTrip) {
    BuildChain();
    const Transform& t = grandchild->GetTransform();
    // The origin shows errors in the offset alone, the others also errors in turn and stretch; the
    // far point makes rounding count.
    const Vec3 points[] = {{0, 0, 0}, {3, -4, 0}, {-250, 1200, 0}};
    for (Vec3 p : points) {
        ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p, "local -> world -> local");
        ExpectNear(t.TransformPoint(t.InverseTransformPoint(p)), p, "world -> local -> world");
    }
}

TEST_F(TransformTest, SettingWorldValuesUnderAParentLandsExactlyThere) {
    BuildChain();
    Transform& t = grandchild->GetTransform();
    t.SetPosition({-30, 40, 0});
    // Turned after being placed, and both are checked afterwards: a turn about the object's own
    // origin must not move it.
    t.SetEulerZ(10);
    ExpectNear(t.Position(), {-30, 40, 0}, "world position");
    ExpectAngle(t.EulerZ(), 10, "world rotation");
    // The parents already turn it by 90 + 45 = 135, so the local angle is 10 - 135 = -125, which
    // reads back as 235.
    ExpectAngle(t.LocalEulerZ(), 10 - 135 + 360, "local rotation");
}

TEST_F(TransformTest, AnglesReadBackInZeroTo360) {
    struct Case {
        float set;
        float expected;
    };
    // The tiny negative angle is the hard one: -0.000001 + 360 rounds to exactly 360 as a float,
    // which is outside the allowed range and has to become 0. The last case is 10000 full turns
    // plus 45.
    const Case cases[] = {{0, 0},           {90, 90},          {360, 0},   {-90, 270},
                          {720, 0},         {-720.5f, 359.5f}, {1e-7f, 0}, {-1e-6f, 0},
                          {359.9f, 359.9f}, {3600045, 45}};
    auto* object = Create("Spinner");
    for (const Case& c : cases) {
        object->GetTransform().SetLocalEulerZ(c.set);
        SCOPED_TRACE(c.set);
        ExpectAngle(object->GetTransform().LocalEulerZ(), c.expected, "local");
        // The object has no parent, so its world angle must equal the local one.
        ExpectAngle(object->GetTransform().EulerZ(), c.expected, "world");
    }
}

TEST_F(TransformTest, WorldAngleWrapsThroughTheParentAndRotateAccumulates) {
    auto* parent = Create("Parent");
    auto* child = Create("Child", parent);
    parent->GetTransform().SetLocalEulerZ(300);
    child->GetTransform().SetLocalEulerZ(100);
    // 400 goes past a full turn and comes back as 40.
    ExpectAngle(child->GetTransform().EulerZ(), 40, "300 + 100");

    // Under a parent at 300 the local angle becomes -30 - 300 = -330, which reads back as 30,
    // while the world angle reads 330.
    child->GetTransform().SetEulerZ(-30);
    ExpectAngle(child->GetTransform().EulerZ(), 330, "world set to -30");
    ExpectAngle(child->GetTransform().LocalEulerZ(), 30, "local after world set");

    child->GetTransform().Rotate(350);
    child->GetTransform().Rotate(350);
    // 730 less two full turns is 10.
    ExpectAngle(child->GetTransform().LocalEulerZ(), 10, "30 + 700");
}

TEST_F(TransformTest, AxesFollowTheWorldRotation) {
    auto* parent = Create("Parent");
    auto* child = Create("Child", parent);
    parent->GetTransform().SetLocalEulerZ(60);
    child->GetTransform().SetLocalEulerZ(30);
    // 60 + 30 makes a quarter turn counterclockwise, which takes (1, 0) to (0, 1) and (0, 1) to
    // (-1, 0).
    ExpectNear(child->GetTransform().Right(), {0, 1}, "right");
    ExpectNear(child->GetTransform().Up(), {-1, 0}, "up");
}

// Poses of the new parent; from every one of them the object can keep its world pose exactly.
struct ParentPose {
    // Labels the case in test names and failure output; in a chain it also names the created
    // object.
    const char* name;
    Vec3 position;
    float degrees;
    Vec3 scale;
};

// GoogleTest finds this overload through the argument's type and prints the name in place of the
// raw bytes.
void PrintTo(const ParentPose& pose, std::ostream* out) {
    *out << pose.name;
}

class ReparentTest : public TransformTest, public testing::WithParamInterface<ParentPose> {};

TEST_P(ReparentTest, ReparentingKeepsTheWorldPose) {
    auto* oldParent = Create("Old");
    // The scales of the old parent and the object are each equal in x and y, so the object starts
    // without shear: turned 30 + 20 = 50 in the world and scaled 1.5 * 2 = 3.
    SetPose(oldParent, {-20, 35, 0}, 30, {1.5f, 1.5f, 1});
    auto* object = Create("Object", oldParent);
    SetPose(object, {12, -7, 0}, 20, {2, 2, 1});
    auto* newParent = Create("New");
    SetPose(newParent, GetParam().position, GetParam().degrees, GetParam().scale);

    const Transform& t = object->GetTransform();
    // Copied by value before the move, because t refers to the live transform and would give the
    // new values afterwards.
    const Vec3 position = t.Position();
    const float rotation = t.EulerZ();
    const Vec3 scale = t.LossyScale();
    const engine::Affine2 world = t.LocalToWorld();
    object->SetParent(newParent);
    EXPECT_EQ(object->Parent(), newParent);
    ExpectNear(t.Position(), position, "position");
    ExpectAngle(t.EulerZ(), rotation, "rotation");
    ExpectNear(t.LossyScale(), scale, "scale");
    ExpectSameMatrix(t.LocalToWorld(), world, "world matrix");

    // Without a parent local and world are the same, so the local values must now equal the world
    // pose read at the start, even after two moves.
    object->SetParent(nullptr);
    ExpectNear(t.LocalPosition(), position, "position as a root");
    ExpectAngle(t.LocalEulerZ(), rotation, "rotation as a root");
    ExpectNear(t.LocalScale(), scale, "scale as a root");
}

// Parents with unequal x and y scales are turned 50, 140 or 320, each a multiple of 90 away from
// the object's world angle of 50. At other angles undoing the stretch would shear the object, and
// no local angle and scale could hold its pose. Evenly scaled parents may have any angle.
INSTANTIATE_TEST_SUITE_P(Parents, ReparentTest,
                         testing::Values(ParentPose{"Identity", {0, 0, 0}, 0, {1, 1, 1}},
                                         ParentPose{"Moved", {300, -400, 0}, 0, {1, 1, 1}},
                                         ParentPose{"Turned", {10, 10, 0}, 250, {1, 1, 1}},
                                         ParentPose{"Scaled", {-5, 8, 0}, 125, {0.5f, 0.5f, 1}},
                                         ParentPose{"Stretched", {40, 0, 0}, 50, {3, 0.25f, 1}},
                                         // The object (turned 50 in the world) ends up a quarter turn across
                                         // the stretch, flipped on one axis.
                                         ParentPose{"StretchedAcross", {40, 0, 0}, 140, {3, 0.25f, 1}},
                                         ParentPose{"Flipped", {0, 0, 0}, 320, {-2, 0.5f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A chain of local poses, root first; none turns a child across a stretched parent, so the world matrix is
// exactly a rotation and a scale.
struct Chain {
    const char* name;
    // Each entry is the local pose of one object, whose parent is the entry before it.
    std::vector<ParentPose> poses;
};

void PrintTo(const Chain& chain, std::ostream* out) {
    *out << chain.name;
}

class WorldPoseTest : public TransformTest, public testing::WithParamInterface<Chain> {};

TEST_P(WorldPoseTest, WorldRotationAndScaleRebuildTheWorldMatrix) {
    // Null at first, so the first pose makes a root and every later one a child of the object
    // before it.
    GameObject* leaf = nullptr;
    for (const ParentPose& pose : GetParam().poses) {
        leaf = Create(pose.name, leaf);
        SetPose(leaf, pose.position, pose.degrees, pose.scale);
    }
    const Transform& t = leaf->GetTransform();
    const Vec3 scale = t.LossyScale();
    // Position, angle and signed scale must fit each other. In "FlippedParent" the root mirrors x
    // and the child is turned 30: with a world scale of (-1, 1) the matching world angle is 330,
    // not 30, because a mirror reverses the direction of a turn.
    ExpectSameMatrix(engine::Affine2::FromTrs(t.Position().XY(), t.EulerZ(), scale.XY()), t.LocalToWorld(),
                     "rebuilt from position, rotation and scale");
    // Right and Up are the axes of that rotation: the object's own axes, reversed where it is flipped.
    ExpectNear(t.Right() * scale.x, t.TransformPoint({1, 0, 0}).XY() - t.Position().XY(), "x axis");
    ExpectNear(t.Up() * scale.y, t.TransformPoint({0, 1, 0}).XY() - t.Position().XY(), "y axis");

    // Setting the world rotation it reads back leaves everything where it was.
    const engine::Affine2 before = t.LocalToWorld();
    // The setter must turn a world angle back into a local one with the same rule for flips that
    // the getter used. If only one of them allowed for a mirrored parent, the object would turn
    // here.
    leaf->GetTransform().SetEulerZ(t.EulerZ());
    ExpectSameMatrix(t.LocalToWorld(), before, "after setting the same world rotation");
}

// Only the last object of a chain has x and y scales of different size; those above it are scaled
// evenly apart from sign. A new chain has to keep to this, or line up its turns with the stretch,
// since a sheared matrix cannot be rebuilt from an angle and a scale.
INSTANTIATE_TEST_SUITE_P(
    Chains, WorldPoseTest,
    testing::Values(
        Chain{"Turned", {{"A", {5, 5, 0}, 30, {2, 2, 1}}, {"B", {1, 0, 0}, 45, {1, 3, 1}}}},
        Chain{"FlippedParent", {{"A", {0, 0, 0}, 0, {-1, 1, 1}}, {"B", {10, 0, 0}, 30, {1, 1, 1}}}},
        Chain{"FlippedTurnedParent", {{"A", {3, 4, 0}, 70, {-2, 2, 1}}, {"B", {10, 5, 0}, 30, {1, 1.5f, 1}}}},
        Chain{"UpsideDownParent", {{"A", {0, 0, 0}, 20, {1, -1, 1}}, {"B", {0, 7, 0}, 100, {2, 1, 1}}}},
        Chain{"BothAxesFlipped", {{"A", {0, 0, 0}, 15, {-1, -1, 1}}, {"B", {4, 0, 0}, 60, {1, 1, 1}}}},
        Chain{"FlippedTwice",
              {{"A", {0, 0, 0}, 10, {-1, 1, 1}},
               {"B", {2, 0, 0}, 40, {-1, 1, 1}},
               {"C", {0, 3, 0}, 25, {1, 1, 1}}}},
        Chain{"FlippedChild", {{"A", {0, 0, 0}, 35, {1, 1, 1}}, {"B", {6, 0, 0}, 50, {-1, 1, 1}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, ReparentingWithoutKeepingTheWorldPoseKeepsTheLocalOne) {
    auto* parent = Create("Parent");
    SetPose(parent, {100, 100, 0}, 90, {2, 2, 1});
    auto* object = Create("Object");
    SetPose(object, {10, 0, 0}, 15, {1, 1, 1});

    // With false the local values stay and the world pose changes; the default does the reverse.
    object->SetParent(parent, false);
    ExpectNear(object->GetTransform().LocalPosition(), {10, 0, 0}, "local position");
    ExpectAngle(object->GetTransform().LocalEulerZ(), 15, "local rotation");
    // The local (10, 0) is doubled to (20, 0), turned by 90 degrees to (0, 20) and added to (100,
    // 100).
    ExpectNear(object->GetTransform().Position(), {100, 120, 0}, "moved with the parent");
    ExpectAngle(object->GetTransform().EulerZ(), 105, "turned with the parent");
}

TEST_F(TransformTest, LossyScaleMultipliesThroughTheChainAndKeepsAFlip) {
    auto* root = Create("Root");
    auto* child = Create("Child", root);
    SetPose(root, {0, 0, 0}, 90, {2, 3, 1});
    SetPose(child, {0, 0, 0}, 0, {4, -5, 1});
    // The child is not turned against the root, so the axes line up: 2 * 4 = 8 and 3 * -5 = -15.
    // The root's own turn swaps nothing.
    ExpectNear(child->GetTransform().LossyScale(), {8, -15, 1}, "turned and stretched root");

    SetPose(root, {0, 0, 0}, 0, {-1, 1, 1});
    SetPose(child, {0, 0, 0}, 30, {1, 1, 1});
    // The minus sign stays on x although the child is turned; it is the world angle that has to
    // make up for it.
    ExpectNear(child->GetTransform().LossyScale(), {-1, 1, 1}, "flipped root");
}

TEST_F(TransformTest, LossyScaleOfAChildTurnedAcrossAStretchedParentFollowsTheChildsAxes) {
    // The parent is twice as wide as it is high; a child turned a quarter turn has its own x axis along
    // the parent's y, so in the world the child is 1 along its x and 2 along its y.
    auto* parent = Create("Parent");
    auto* child = Create("Child", parent);
    SetPose(parent, {0, 0, 0}, 0, {2, 1, 1});
    SetPose(child, {0, 0, 0}, 90, {1, 1, 1});
    const Transform& t = child->GetTransform();
    ExpectNear(t.LossyScale(), {1, 2, 1}, "lossy scale");
    // The same lengths as the world images of the child's unit axes.
    const float xLength = (Vec2(t.TransformPoint({1, 0, 0}).XY()) - t.Position().XY()).Length();
    const float yLength = (Vec2(t.TransformPoint({0, 1, 0}).XY()) - t.Position().XY()).Length();
    EXPECT_NEAR(xLength, 1, Tolerance);
    EXPECT_NEAR(yLength, 2, Tolerance);
}

TEST_F(TransformTest, DepthAddsUpThroughTheParents) {
    auto* parent = Create("Parent");
    auto* child = Create("Child", parent);
    SetPose(parent, {0, 0, 5}, 0, {1, 1, 2});
    SetPose(child, {0, 0, 3}, 0, {1, 1, 1});
    // The parent's z scale counts as well: 5 + 2 * 3 = 11.
    EXPECT_NEAR(child->GetTransform().Position().z, 11, Tolerance);
    child->GetTransform().SetPosition({0, 0, 1});
    // The way back undoes both steps: (1 - 5) / 2 = -2.
    EXPECT_NEAR(child->GetTransform().LocalPosition().z, -2, Tolerance);
}

// A change made after the world poses were read, somewhere along the chain (or to the chain itself).
struct LaterChange {
    const char* name;
    // Gets all four objects, so one signature serves every case; the lambdas leave unused ones
    // unnamed.
    std::function<void(GameObject* root, GameObject* child, GameObject* grandchild, GameObject* other)> apply;
};

void PrintTo(const LaterChange& change, std::ostream* out) {
    *out << change.name;
}

class KeptWorldPoseTest : public TransformTest, public testing::WithParamInterface<LaterChange> {};

// The world pose read after the change is the one the local poses now make, however much of the chain was
// read before it: a kept world matrix never outlives a change above it.
TEST_P(KeptWorldPoseTest, WorldPoseReadAfterAChangeAboveItIsFresh) {
    BuildChain();
    GameObject* other = Create("Other");
    SetPose(other, {-300, 20, 0}, 200, {0.5f, 1.5f, 1});
    for (GameObject* object : {root, child, grandchild, other}) {
        // The result is dropped on purpose. The read gives each transform the chance to keep its
        // world matrix before the change; without it, a matrix that is wrongly kept would go
        // unnoticed.
        object->GetTransform().Position();
    }
    GetParam().apply(root, child, grandchild, other);

    // The product starts from this default value, so it has to be the identity.
    engine::Affine2 expected;
    std::vector<const GameObject*> chain;
    for (const GameObject* o = grandchild; o != nullptr; o = o->Parent()) {
        // Walks up from the grandchild but inserts at the front, so the root comes first. The
        // order matters, since parent times child is not child times parent.
        chain.insert(chain.begin(), o);
    }
    for (const GameObject* o : chain) {
        const Transform& t = o->GetTransform();
        // Built from local values alone, so a stale world matrix cannot slip into the expected
        // result as well.
        expected =
            expected * engine::Affine2::FromTrs(t.LocalPosition().XY(), t.LocalEulerZ(), t.LocalScale().XY());
    }
    ExpectSameMatrix(grandchild->GetTransform().LocalToWorld(), expected, "grandchild's world matrix");
    ExpectNear(grandchild->GetTransform().Position().XY(), {expected.tx, expected.ty}, "grandchild position");
}

// The moves to another parent pass false, so the local pose stays and the world pose must change.
// With the default the world pose would be kept, and an outdated matrix would look correct.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptWorldPoseTest,
    testing::Values(
        LaterChange{"RootMoved",
                    [](auto* root, auto*, auto*, auto*) {
                        root->GetTransform().SetLocalPosition({-40, 90, 0});
                    }},
        LaterChange{"RootTurned", [](auto* root, auto*, auto*, auto*) { root->GetTransform().Rotate(33); }},
        LaterChange{"RootScaled",
                    [](auto* root, auto*, auto*, auto*) {
                        root->GetTransform().SetLocalScale({1, -3, 1});
                    }},
        LaterChange{"ChildPlacedInTheWorld",
                    [](auto*, auto* child, auto*, auto*) {
                        // A world setter on the middle object: it changes that object's local
                        // values, and the grandchild below must follow.
                        child->GetTransform().SetPosition({7, 8, 0});
                    }},
        LaterChange{"ChildTurnedInTheWorld",
                    [](auto*, auto* child, auto*, auto*) { child->GetTransform().SetEulerZ(300); }},
        LaterChange{"ChildMovedUnderAnotherParent",
                    [](auto*, auto* child, auto*, auto* other) { child->SetParent(other, false); }},
        LaterChange{"ChildTakenOutOfTheChain",
                    [](auto*, auto* child, auto*, auto*) { child->SetParent(nullptr, false); }},
        LaterChange{"GrandchildMovedUnderTheRoot",
                    [](auto* root, auto*, auto* grandchild, auto*) { grandchild->SetParent(root, false); }},
        LaterChange{"RootPutUnderAnotherObject",
                    [](auto* root, auto*, auto*, auto* other) { root->SetParent(other, false); }},
        LaterChange{"OtherObjectMovedOnly",
                    [](auto*, auto*, auto*, auto* other) {
                        // Outside the chain, so here the grandchild's world pose must stay as it
                        // was.
                        other->GetTransform().SetLocalPosition({1, 1, 0});
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, NonFiniteValuesAreIgnored) {
    auto* object = Create("Object");
    SetPose(object, {1, 2, 3}, 40, {2, 2, 1});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Transform& t = object->GetTransform();
    // One bad component rejects the whole value: x is NaN here, yet y and z must not become 0
    // either.
    t.SetLocalPosition({nan, 0, 0});
    t.SetPosition({0, inf, 0});
    t.SetLocalEulerZ(nan);
    t.SetEulerZ(-inf);
    t.SetLocalScale({1, nan, 1});
    // Compared exactly, because rejected calls must leave the stored values untouched, with no
    // rounding from a trip through world space.
    EXPECT_EQ(t.LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(t.LocalEulerZ(), 40);
    EXPECT_EQ(t.LocalScale(), Vec3(2, 2, 1));
}

TEST_F(TransformTest, AZeroScaleParentDoesNotPoisonItsChildren) {
    auto* parent = Create("Parent");
    auto* child = Create("Child", parent);
    // A scale of zero has no inverse, and dividing by it would give infinity or NaN, which would
    // then spread to everything below.
    SetPose(parent, {10, 10, 0}, 0, {0, 0, 1});
    child->GetTransform().SetPosition({50, 60, 0});
    // Only finiteness is checked: the parent squeezes every child onto (10, 10), so no local
    // position could reach (50, 60).
    EXPECT_TRUE(child->GetTransform().LocalPosition().IsFinite());
    EXPECT_TRUE(child->GetTransform().Position().IsFinite());
}

} // namespace
