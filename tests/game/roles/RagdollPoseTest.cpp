#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/assets/TemplatePackage.h"
#include "engine/core/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "game/roles/RoleFixture.h"
#include "game/roles/SwordmanGoldControl.h"

using rolestest::RoleFixture;

namespace {

// Every shipped template built on the humanoid rig: those whose root carries its animator.
std::vector<std::string> RigTemplates() {
    std::vector<std::string> names;
    for (const std::string& name : rolestest::ShippedTemplates().Names()) {
        const engine::Template& source = *rolestest::ShippedTemplates().Find(name);
        for (const engine::Template::ComponentDef& component : source.Nodes().front().components) {
            if (component.type->Name() == "RigAnimator") {
                names.push_back(name);
                break;
            }
        }
    }
    return names;
}

// A sprite drawn on a part below the part's own object (a hand, a face, a crown), and where it sits on the
// part.
struct PieceOnPart {
    const engine::GameObject* part;
    const engine::SpriteRenderer* sprite;
    engine::Affine2 onPart;
};

// Enemies are turned round (a negative x scale on the root), players are not; bosses are larger: the
// templates cover all of these.
class RagdollPoseTest : public RoleFixture, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        engine::GameObject* floor = Scene().CreateObject("Floor");
        floor->SetTag("Floor");
        floor->GetTransform().SetPosition({0, -20});
        floor->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
        floor->AddComponent<engine::BoxCollider2D>()->SetSize({8000, 40});
        engine::GameObject* rig = Instantiate(GetParam());
        ASSERT_NE(rig, nullptr);
        role = rig->GetComponent<RoleBase>();
        ASSERT_NE(role, nullptr);
        for (const auto& body : role->Rigidbody2DArray) {
            ASSERT_TRUE(body);
            ASSERT_NE(body->GetGameObject().GetComponent<engine::SpriteRenderer>(), nullptr)
                << body->GetGameObject().Path();
        }
    }

    static engine::Affine2 Drawn(const engine::GameObject& object) {
        return object.GetTransform().LocalToWorld();
    }

    // Each part in the physics is drawn at its body's position and turn, flipped and sized by its scale in
    // the world (the hit-proof arms of the living sit out of it).
    void ExpectPartsDrawnAtTheirBodies(const std::string& when) const {
        for (const auto& body : role->Rigidbody2DArray) {
            if (!body->Simulated()) {
                continue;
            }
            const engine::GameObject& part = body->GetGameObject();
            const engine::Vec3 scale = part.GetTransform().LossyScale();
            ExpectNear(Drawn(part), engine::Affine2::FromTrs(body->Position(), body->Rotation(), scale.XY()),
                       part.Path() + " " + when);
        }
    }

    // The sprites below the parts' objects, down to objects with bodies of their own (a held weapon, an
    // apple), which follow those, and down to the gold runner's bags, which hang upright.
    std::vector<PieceOnPart> PiecesOnParts() const {
        std::vector<const engine::GameObject*> upright;
        if (const auto* runner = role->GetGameObject().GetComponent<SwordmanGoldControl>()) {
            upright = {runner->GoldTrans1.Get(), runner->GoldTrans2.Get()};
        }
        std::vector<PieceOnPart> pieces;
        for (const auto& body : role->Rigidbody2DArray) {
            for (const engine::GameObject* child : body->GetGameObject().Children()) {
                CollectPieces(body->GetGameObject(), *child, upright, pieces);
            }
        }
        return pieces;
    }
    static void CollectPieces(const engine::GameObject& part, const engine::GameObject& object,
                              const std::vector<const engine::GameObject*>& upright,
                              std::vector<PieceOnPart>& out) {
        if (object.GetComponent<engine::Rigidbody2D>() != nullptr ||
            std::find(upright.begin(), upright.end(), &object) != upright.end()) {
            return;
        }
        for (const auto* sprite : object.GetComponents<engine::SpriteRenderer>()) {
            out.push_back({&part, sprite, Drawn(part).Inverse() * Drawn(object)});
        }
        for (const engine::GameObject* child : object.Children()) {
            CollectPieces(part, *child, upright, out);
        }
    }

    static void ExpectNear(const engine::Affine2& actual, const engine::Affine2& expected,
                           const std::string& what) {
        // Three corners of a square about as large as a limb.
        for (engine::Vec2 corner : {engine::Vec2{0, 0}, engine::Vec2{300, 0}, engine::Vec2{0, 300}}) {
            const engine::Vec2 at = actual.Apply(corner);
            const engine::Vec2 want = expected.Apply(corner);
            EXPECT_NEAR(at.x, want.x, Tolerance) << what << " at (" << corner.x << ", " << corner.y << ")";
            EXPECT_NEAR(at.y, want.y, Tolerance) << what << " at (" << corner.x << ", " << corner.y << ")";
        }
    }

    // The largest change of a joined part's turn against the part it hangs from since the given turns.
    float LargestSwing(const std::vector<float>& bentAtStart) const {
        float largest = 0;
        for (std::size_t i = 0; i < bentAtStart.size(); ++i) {
            largest = std::max(largest, std::abs(engine::Mathf::DeltaAngle(bentAtStart[i], Bend(i))));
        }
        return largest;
    }
    float Bend(std::size_t joint) const {
        const engine::HingeJoint2D& hinge = *role->HingeJoint2DArray[joint];
        return hinge.GetGameObject().GetComponent<engine::Rigidbody2D>()->Rotation() -
               hinge.ConnectedBody()->Rotation();
    }

    // Rig units (the rig is about 1000 tall): what rounding leaves after a second of motion.
    static constexpr float Tolerance = 0.05f;
    RoleBase* role = nullptr;
};

} // namespace

TEST(RagdollPoseTemplates, TheRigsTemplatesAreFound) {
    const std::vector<std::string> names = RigTemplates();
    for (const char* name : {"Humanoid", "PlayerCaster0", "PlayerCaster2_2", "EnemyArcher", "Boss1"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

// While alive the animation poses the parts and the bodies follow at the next step: held still, they
// are where the parts are drawn.
TEST_P(RagdollPoseTest, AliveAndHeldStillThePartsAreDrawnAtTheirBodies) {
    RunGameSeconds(0.5);
    role->Anim()->SetEnabled(false);
    // The fighters that walk stand still too.
    if (RoleControlBase* walker = role->Control()) {
        walker->SetEnabled(false);
    }
    RunFrames(2);
    ExpectPartsDrawnAtTheirBodies("alive");
}

TEST_P(RagdollPoseTest, DeadEveryDrawnPartFollowsItsBodyThroughTheFall) {
    RunGameSeconds(0.5);
    role->SetStatus(true);
    // A spear's blow at the head, so that the limbs swing well away from their poses.
    role->Body(1)->AddForce({1500 * 1400, 300 * 1400});
    const std::vector<PieceOnPart> pieces = PiecesOnParts();
    std::vector<float> bentAtDeath;
    for (std::size_t i = 0; i < role->HingeJoint2DArray.size(); ++i) {
        bentAtDeath.push_back(Bend(i));
    }
    // The first step after death starts the fall from where the animation last put the bodies.
    RunFrames(2);

    for (int frame = 0; frame < 60 && !HasFailure(); ++frame) {
        const std::string when = "on frame " + std::to_string(frame) + " of the fall";
        ExpectPartsDrawnAtTheirBodies(when);
        for (const PieceOnPart& piece : pieces) {
            ExpectNear(Drawn(piece.sprite->GetGameObject()), Drawn(*piece.part) * piece.onPart,
                       piece.sprite->GetGameObject().Path() + " " + when);
        }
        RunFrames(1);
    }
    EXPECT_GT(LargestSwing(bentAtDeath), 20) << "the limbs swung about their joints";
}

INSTANTIATE_TEST_SUITE_P(ShippedRigs, RagdollPoseTest, testing::ValuesIn(RigTemplates()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
