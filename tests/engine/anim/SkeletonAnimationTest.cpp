/*
 * Drives a skeleton component through whole frames and checks what follows from them: how far its
 * track has run, where its bones and their followers stand, and which triangles it draws. The
 * fixture puts one object at x 200 with the arm rig on it; a test plays an animation, runs frames
 * and then reads the state, the follower's transform or the builder. The data tests at the end
 * need no scene: they query skins directly, or spoil one value of the rig's JSON and check that
 * the reader's error names the spot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationDataError.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonFixture.h"
#include "engine/core/EngineFixture.h"
#include "engine/render/GeometryBuilder.h"
#include "engine/render/VectorSprite.h"

namespace {

using skeletontest::ArmRig;

class SkeletonAnimationTest : public enginetest::EngineFixture {
protected:
    SkeletonAnimationTest() {
        body = Create("Dragon");
        body->GetTransform().SetPosition({200, 0, 0});
        skeleton = body->AddComponent<engine::SkeletonAnimation>(ArmRig());
        skeleton->State()->SetDefaultMix(0);
    }

    // Both are set in the constructor and only borrowed by the tests, which never delete them.
    engine::GameObject* body;
    engine::SkeletonAnimation* skeleton;
};

TEST_F(SkeletonAnimationTest, KeepsItsTrackThroughDeactivationAndStopsWhenDisabledOrTimeStops) {
    skeleton->State()->Play("Idle", true);
    RunFrames(30);
    // Thirty frames bring the track to 0.5 s, so one frame is 1/60 s. The exact value is kept
    // because the later checks compare against it, not against 0.5.
    const float played = skeleton->State()->CurrentTime();
    EXPECT_NEAR(played, 0.5f, 1e-3f);
    body->SetActive(false);
    RunFrames(30);
    body->SetActive(true);
    // No frame runs between the reactivation and these checks, so they see what the inactive
    // period left behind: same animation, same time.
    EXPECT_EQ(skeleton->State()->Current(), "Idle");
    EXPECT_FLOAT_EQ(skeleton->State()->CurrentTime(), played);
    skeleton->SetEnabled(false);
    RunFrames(10);
    EXPECT_FLOAT_EQ(skeleton->State()->CurrentTime(), played);
    skeleton->SetEnabled(true);
    // The component is enabled again first, so now only the time scale can hold the track still.
    GetClock().SetTimeScale(0);
    RunFrames(10);
    EXPECT_FLOAT_EQ(skeleton->State()->CurrentTime(), played);
    GetClock().SetTimeScale(1);
    RunFrames(30);
    // 0.5 s plus 30 more frames is 1.0 s, which is also the length of Idle. A time wrapped back to
    // 0 at the loop's end would fail here.
    EXPECT_NEAR(skeleton->State()->CurrentTime(), 1.0f, 1e-3f);
}

TEST_F(SkeletonAnimationTest, FollowerTakesTheBoneWorldPoseAfterEachPose) {
    // The holder is a child of the body, which itself stands at 200. The follower must therefore
    // arrive at the bone's world pose without adding the parent's offset twice.
    engine::GameObject* holder = Create("HandFollower", body);
    auto* follower = holder->AddComponent<engine::BoneFollower>();
    follower->SetTarget(skeleton, "hand");
    // Start turns the arm from 0 to 90 degrees in 0.5 s and does not loop, so the pose must stay
    // at 90 for the second half of the 60 frames.
    skeleton->State()->Play("Start", false);
    int posed = 0;
    engine::Vec3 seenAtHook;
    auto hook = skeleton->Posed.Subscribe([&](engine::SkeletonAnimation&) {
        ++posed;
        seenAtHook = holder->GetTransform().Position();
    });
    RunFrames(60);
    // One pose for each frame, including those after the animation has reached its last key.
    EXPECT_EQ(posed, 60);
    // The arm has turned a quarter about its joint, 100 right of the root (itself at 200): the hand, 50 along
    // the arm, is 50 above the joint.
    const engine::Vec3 at = holder->GetTransform().Position();
    EXPECT_NEAR(at.x, 300, 1e-3f);
    EXPECT_NEAR(at.y, 50, 1e-3f);
    EXPECT_NEAR(holder->GetTransform().EulerZ(), 90, 1e-3f);
    EXPECT_EQ(seenAtHook, at) << "followers move before the hook runs";
}

TEST_F(SkeletonAnimationTest, FollowerIsUnboundUntilItsBoneResolves) {
    auto* empty = Create("Empty")->AddComponent<engine::SkeletonAnimation>();
    auto* follower = Create("Follower")->AddComponent<engine::BoneFollower>();
    follower->SetTarget(empty, "hand");
    // The target has no skeleton data yet, so the name "hand" cannot be resolved; that gives null
    // and not an error.
    EXPECT_EQ(follower->GetBone(), nullptr);
    empty->SetData(ArmRig());
    // SetTarget is not called again: the follower has to find its bone by itself once the data
    // arrives.
    ASSERT_NE(follower->GetBone(), nullptr);
    EXPECT_EQ(&follower->GetBone()->GetSkeleton(), empty->GetSkeleton());
    follower->SetTarget(empty, "tail");
    // The rig has no bone "tail". The earlier binding to the hand must be dropped, not kept.
    EXPECT_EQ(follower->GetBone(), nullptr);
}

TEST_F(SkeletonAnimationTest, DrawsEachShownRegionWithItsSpriteOnItsBone) {
    auto square = std::make_shared<engine::VectorSprite>("Arm");
    square->Add(engine::VectorShape::Polygon("square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {1, 1, 1, 1}));
    std::vector<std::string> asked;
    // Torso gets no sprite, so every triangle in the builder comes from the arm's region.
    skeleton->SetSpriteLookup([&](std::string_view name) -> std::shared_ptr<const engine::VectorSprite> {
        asked.emplace_back(name);
        return name == "Arm" ? square : nullptr;
    });
    engine::GeometryBuilder builder;
    // The identity matrix leaves vertices in world units, so they can be compared with the rig's
    // own numbers.
    const engine::RenderView view{engine::Affine2{1, 0, 0, 1, 0, 0}, 1, nullptr};
    skeleton->BuildGeometry(builder, view);
    // The second build must reuse the first one's answers, including the null for Torso, which may
    // not be asked for again.
    skeleton->BuildGeometry(builder, view);
    EXPECT_EQ(asked, (std::vector<std::string>{"Torso", "Arm"})) << "each sprite is looked up once";
    ASSERT_GT(builder.TriangleCount(), 0u);
    // The arm region sits 25 along the arm bone (100 right of the root at 200), tinted by its slot.
    float minX = 1e9f;
    for (const engine::Vertex& vertex : builder.Vertices()) {
        minX = std::min(minX, vertex.position.x);
        // The sprite's fill is white, so the green of 0.5 can only come from the arm slot's
        // colour.
        EXPECT_FLOAT_EQ(vertex.color.g, 0.5f);
    }
    // Body 200, arm 100, region 25, less 1 for the square's left edge gives 324.
    EXPECT_NEAR(minX, 324, 0.5f);

    // Slot 1 is the arm in the rig's slot order. The body slot still shows its torso, but that has
    // no sprite, so nothing is left to draw.
    skeleton->GetSkeleton()->Slots()[1].SetAttachment(nullptr);
    engine::GeometryBuilder hidden;
    skeleton->BuildGeometry(hidden, view);
    EXPECT_EQ(hidden.TriangleCount(), 0u);
}

TEST(SkeletonDataTest, SkinQueriesFallBackToTheDefaultSkin) {
    auto data = ArmRig();
    engine::Skeleton skeleton(data);
    // No skin is chosen at the start; the default one is reached through the data instead.
    EXPECT_EQ(skeleton.Skin(), nullptr);
    const std::size_t arm = *skeleton.FindSlotIndex("arm");
    std::vector<std::string> names;
    for (const auto* attachment : data->DefaultSkin()->AttachmentsOf(arm)) {
        names.push_back(attachment->name + (attachment->IsBoundingBox() ? ":box" : ""));
    }
    // The attachments come in the order in which the document lists them.
    EXPECT_EQ(names, (std::vector<std::string>{"armSprite", "ArmBox:box", "ArmGuard:box"}));
    skeleton.SetSkin("armoured");
    ASSERT_NE(skeleton.FindAttachment(arm, "armSprite"), nullptr)
        << "what the skin lacks comes from the default";
    EXPECT_NE(skeleton.FindAttachment(arm, "ArmPlate"), nullptr);
}

// Each case breaks one part of the arm rig and names where the reader must point.
struct BadSkeletonDocument {
    const char* name;
    // JSON pointer to the value that is replaced, or added where the rig does not have it.
    const char* pointer;
    nlohmann::json value;
    // Text the error message must contain; the rest of the message is free.
    const char* place;
};

class SkeletonDataErrorTest : public testing::TestWithParam<BadSkeletonDocument> {};

TEST_P(SkeletonDataErrorTest, NamesThePlaceAtFault) {
    nlohmann::json document = skeletontest::ArmRigJson();
    // Indexing a mutable document with a pointer creates a missing member. The torso, for example,
    // has no "type" until the last case adds one.
    document[nlohmann::json::json_pointer(GetParam().pointer)] = GetParam().value;
    try {
        engine::SkeletonData::FromJson(document);
        // Reached only if the reader took the broken document. An exception of another type is not
        // caught below and fails the test as well.
        FAIL() << "accepted";
    } catch (const engine::AnimationDataError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().place), std::string::npos) << e.what();
    }
}

// Some cases are less plain than their names. A null parent leaves the arm without one, beside the
// root. In ConcaveBox the corner (10, 10) lies inside the triangle of the other three. The nine
// corners do form a convex outline, so their number is what must be refused. Moving the first key
// to 0.8 puts it after the second at 0.5, and the blame falls on the second, rotate[1].
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonDataErrorTest,
    testing::Values(
        BadSkeletonDocument{"UnknownParent", "/bones/2/parent", "tail", "bones[2].parent"},
        BadSkeletonDocument{"SecondRoot", "/bones/1/parent", nullptr, "bones[1]"},
        BadSkeletonDocument{"SlotOnMissingBone", "/slots/0/bone", "wing", "slots[0].bone"},
        BadSkeletonDocument{"ConcaveBox", "/skins/0/attachments/2/vertices",
                            nlohmann::json::array({0, 0, 50, 0, 10, 10, 0, 50}), "attachments[2].vertices"},
        BadSkeletonDocument{
            "NineVertexBox", "/skins/0/attachments/4/vertices",
            nlohmann::json::array({10, 0, 8, 6, 3, 9, -3, 9, -8, 6, -10, 0, -8, -6, 0, -10, 8, -6}),
            "attachments[4].vertices"},
        BadSkeletonDocument{"KeysOutOfOrder", "/animations/0/bones/0/rotate/0/time", 0.8, "rotate[1].time"},
        BadSkeletonDocument{"SetupAttachmentMissing", "/slots/1/attachment", "wingSprite",
                            "slots[1].attachment"},
        BadSkeletonDocument{"UnknownAttachmentKind", "/skins/0/attachments/0/type", "mesh",
                            "attachments[0].type"}),
    [](const testing::TestParamInfo<BadSkeletonDocument>& info) { return info.param.name; });

} // namespace
