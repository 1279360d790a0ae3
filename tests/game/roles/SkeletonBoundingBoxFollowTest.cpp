/*
 * Checks the component that keeps collider zones in step with the bounding boxes of a skeleton. A
 * test hangs a bone follower under the skeleton's object, puts the component beside it with
 * UtilityBone set, and runs frames. The component then finds or makes a child named
 * "[BoundingBox]" plus the box's name and writes the box's outline into its polygon. The tests
 * look zones up by that name and judge them by overlap queries, by their points or by logged
 * contacts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/BoundingBoxColliders.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonFixture.h"
#include "engine/core/EngineFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/roles/SkeletonBoundingBoxFollow.h"

namespace {

class SkeletonBoundingBoxFollowTest : public enginetest::EngineFixture {
protected:
    SkeletonBoundingBoxFollowTest() {
        body = Create("Dragon");
        skeleton = body->AddComponent<engine::SkeletonAnimation>(skeletontest::ArmRig());
        // Without a mix time a new animation takes over at once, so the poses checked below are
        // not blends with an earlier one.
        skeleton->State()->SetDefaultMix(0);
    }

    // A follower of the bone with the hit-zone component on it.
    engine::GameObject* FollowBone(const std::string& bone) {
        engine::GameObject* holder = Create(bone + "Follower", body);
        auto* follower = holder->AddComponent<engine::BoneFollower>();
        follower->SetTarget(skeleton, bone);
        // Set before any frame runs; the zones appear only once frames do, so each test runs at
        // least one before looking for them.
        holder->AddComponent<game::SkeletonBoundingBoxFollow>()->UtilityBone = follower;
        return holder;
    }

    // Null means either that no child has that name or that the child carries no polygon, so a
    // test that must tell the two apart also looks at the child itself.
    static engine::PolygonCollider2D* Zone(engine::GameObject* holder, const std::string& box) {
        engine::GameObject* child = holder->FindChild("[BoundingBox]" + box);
        return child != nullptr ? child->GetComponent<engine::PolygonCollider2D>() : nullptr;
    }

    static bool Hits(engine::Vec2 point, const engine::PolygonCollider2D* zone) {
        // The query returns whatever collider lies within 1 of the point, so the result is
        // searched for this very zone; another zone over the same spot does not count.
        for (engine::Collider2D* found : engine::Physics2D::OverlapCircleAll(point, 1)) {
            if (found == zone) {
                return true;
            }
        }
        return false;
    }

    engine::GameObject* body;
    engine::SkeletonAnimation* skeleton;
};

TEST_F(SkeletonBoundingBoxFollowTest, ZonesAreMadeOncePerBoxAndFollowTheDrawnPose) {
    engine::GameObject* arm = FollowBone("arm");
    RunFrames(1);
    ASSERT_NE(Zone(arm, "ArmBox"), nullptr);
    ASSERT_NE(Zone(arm, "ArmGuard"), nullptr) << "two boxes in one slot give two children";
    EXPECT_EQ(arm->ChildCount(), 2u);
    EXPECT_TRUE(Zone(arm, "ArmBox")->IsTrigger());
    // In the setup pose the arm lies along +x from (100, 0).
    EXPECT_TRUE(Hits({140, 0}, Zone(arm, "ArmBox")));

    // The point (140, 0) lies 40 along the arm from its joint at (100, 0). A quarter turn about
    // the joint carries it to (100, 40), which is where the box is looked for next.
    skeleton->State()->Play("Start", false);
    RunFrames(40);
    // Turned a quarter: the box now stands above the joint, and the old place is empty.
    EXPECT_TRUE(Hits({100, 40}, Zone(arm, "ArmBox")));
    EXPECT_FALSE(Hits({140, 0}, Zone(arm, "ArmBox")));
    EXPECT_EQ(arm->ChildCount(), 2u) << "later frames only rewrite the points";
}

TEST_F(SkeletonBoundingBoxFollowTest, TemplateZoneKeepsItsTagLayerAndObject) {
    engine::GameObject* arm = Create("armFollower", body);
    // Made before the component exists, under the exact name the component looks for, so that it
    // is adopted rather than doubled.
    engine::GameObject* premade = Create("[BoundingBox]ArmBox", arm);
    premade->SetTag("SuperBossWeakness");
    premade->SetLayer(5);
    auto* collider = premade->AddComponent<engine::PolygonCollider2D>();
    collider->SetTrigger(true);
    auto* follower = arm->AddComponent<engine::BoneFollower>();
    follower->SetTarget(skeleton, "arm");
    arm->AddComponent<game::SkeletonBoundingBoxFollow>()->UtilityBone = follower;
    RunFrames(2);
    // Comparing the pointers shows that the template's own collider is in use, not a new one under
    // the same name.
    EXPECT_EQ(Zone(arm, "ArmBox"), collider);
    EXPECT_EQ(premade->Tag(), "SuperBossWeakness");
    EXPECT_EQ(premade->Layer(), 5);
    // The polygon holds the vertices as the rig stores them, relative to the bone. Where the zone
    // stands therefore comes from the follower object above it and not from the outline.
    EXPECT_EQ(collider->Points(), skeleton->GetSkeleton()->Data().DefaultSkin()->Find(1, "ArmBox")->vertices);
}

TEST_F(SkeletonBoundingBoxFollowTest, ZoneChildWithoutColliderGetsATriggerPolygon) {
    engine::GameObject* arm = Create("armFollower", body);
    engine::GameObject* bare = Create("[BoundingBox]ArmGuard", arm);
    auto* follower = arm->AddComponent<engine::BoneFollower>();
    follower->SetTarget(skeleton, "arm");
    arm->AddComponent<game::SkeletonBoundingBoxFollow>()->UtilityBone = follower;
    RunFrames(2);
    ASSERT_EQ(Zone(arm, "ArmGuard"), bare->GetComponent<engine::PolygonCollider2D>());
    // The comparison above would also pass if both sides were null, so this line is needed to
    // prove that a collider was added.
    ASSERT_NE(Zone(arm, "ArmGuard"), nullptr);
    EXPECT_TRUE(Zone(arm, "ArmGuard")->IsTrigger());
    // Two frames have run, so a component that added a polygon on each of them would be caught
    // here.
    EXPECT_EQ(bare->GetComponents<engine::PolygonCollider2D>().size(), 1u);
}

TEST_F(SkeletonBoundingBoxFollowTest, SkinSetOnTheSkeletonChoosesItsBoxes) {
    // The skin is chosen before the first frame, so the zones are built from it from the start.
    skeleton->GetSkeleton()->SetSkin("armoured");
    engine::GameObject* arm = FollowBone("arm");
    RunFrames(1);
    EXPECT_NE(Zone(arm, "ArmPlate"), nullptr);
    EXPECT_EQ(Zone(arm, "ArmBox"), nullptr);
}

TEST_F(SkeletonBoundingBoxFollowTest, UnboundFollowerWaitsAndADestroyedZoneComesBackUntagged) {
    // No rig data yet, so there is no "hand" bone to follow and the frames below must pass without
    // making a zone.
    auto* late = Create("Late")->AddComponent<engine::SkeletonAnimation>();
    engine::GameObject* hand = Create("handFollower", late->GetGameObjectOrNull());
    auto* follower = hand->AddComponent<engine::BoneFollower>();
    follower->SetTarget(late, "hand");
    hand->AddComponent<game::SkeletonBoundingBoxFollow>()->UtilityBone = follower;
    RunFrames(3);
    EXPECT_EQ(hand->ChildCount(), 0u);
    late->SetData(skeletontest::ArmRig());
    RunFrames(1);
    ASSERT_NE(Zone(hand, "HandBox"), nullptr);
    hand->FindChild("[BoundingBox]HandBox")->SetTag("SuperBossProtect");
    // The tag lived on the destroyed object, so the zone made in its place starts with the default
    // one.
    GetScene().Destroy(hand->FindChild("[BoundingBox]HandBox"));
    RunFrames(2);
    ASSERT_NE(Zone(hand, "HandBox"), nullptr);
    EXPECT_EQ(hand->FindChild("[BoundingBox]HandBox")->Tag(), engine::GameObject::DefaultTag);
}

TEST_F(SkeletonBoundingBoxFollowTest, RewritingTheZoneRepeatsNoContact) {
    engine::GameObject* arm = FollowBone("arm");
    std::vector<std::string> contacts;
    engine::GameObject* probe = Create("Probe");
    // This is 20 to the right of the joint at (100, 0), inside the rig's ArmBox and also inside
    // the outline set below, which reaches from 0 to 55 along the arm and 12 to each side.
    probe->GetTransform().SetPosition({120, 0, 0});
    probe->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    probe->AddComponent<engine::CircleCollider2D>()->SetTrigger(true);
    probe->AddComponent<physicstest::ContactLog>(contacts);
    skeleton->State()->Play("Idle", true);
    RunFrames(120);
    ASSERT_NE(Zone(arm, "ArmBox"), nullptr);
    // A changed outline that still covers the probe is a rebuild, not a new contact.
    engine::BoundingBoxColliders::SetPoints(*Zone(arm, "ArmBox"), {{0, -12}, {55, -12}, {55, 12}, {0, 12}});
    RunFrames(10);
    // The whole log is compared, so an exit, a second enter or a touch of another zone would fail
    // the test.
    EXPECT_EQ(contacts, (std::vector<std::string>{"Probe trigger-enter [BoundingBox]ArmBox"}));
}

} // namespace
