/*
 * Checks what compiled templates become in a scene: game objects with their poses, components,
 * field values and references. A test compiles JSON through Make, calls Instantiate and inspects
 * the tree that comes back. Most tests share the Rig description. Where a sprite is needed, the
 * order is compile, link, then instantiate.
 */
#include <gtest/gtest.h>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/assets/TemplateTestTypes.h"
#include "tests/engine/core/EngineFixture.h"

using assettest::Marker;
using assettest::Sample;
using engine::AssetJson;
using engine::GameObject;

namespace {

class TemplateInstantiateTest : public enginetest::EngineFixture {
protected:
    // Sprite names found while compiling are gathered in the fixture's links, so a test that needs
    // the pictures must call Link on that member afterwards.
    engine::Template Make(const AssetJson& root) { return assettest::Compile(root, links); }

    engine::SpriteLinks links;
};

// One description shared by several tests, so a test that needs a variant copies it first. Target,
// MarkerRef and Parts name nodes by their path from the root, with "." for the root itself; Head
// starts inactive and Body is turned by more than a full circle.
const AssetJson Rig = {{"name", "Rig"},
                       {"tag", "Enemy"},
                       {"position", {10, 20}},
                       {"components",
                        {{{"type", "Sample"},
                          {"Count", 7},
                          {"Speed", 2.5},
                          {"Flag", true},
                          {"Label", "hi"},
                          {"Offset", {1, 2}},
                          {"Point", {3, 4, 5}},
                          {"Tint", "#ff000080"},
                          {"Temper", "Angry"},
                          {"Numbers", {1, 2, 3}},
                          {"Target", "Body/Head"},
                          {"MarkerRef", "Body"},
                          {"Parts", {".", "Body", "Body/Head"}}}}},
                       {"children",
                        {{{"name", "Body"},
                          {"rotation", 450},
                          {"scale", {2, 3}},
                          {"components", {{{"type", "SpecialMarker"}, {"Value", 4}}}},
                          {"children", {{{"name", "Head"}, {"active", false}, {"position", {0, 5, -1}}}}}}}}};

} // namespace

TEST_F(TemplateInstantiateTest, BuildsTheTreeWithItsPosesFlagsAndFieldValues) {
    engine::Template rig = Make(Rig);
    GameObject* parent = Create("Parent");
    GameObject* root = rig.Instantiate(GetScene(), parent);

    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), parent);
    EXPECT_EQ(root->Name(), "Rig");
    EXPECT_EQ(root->Tag(), "Enemy");
    // A position of two numbers gets z = 0, while a scale of two numbers, checked below on Body,
    // gets z = 1.
    EXPECT_EQ(root->GetTransform().LocalPosition(), engine::Vec3(10, 20, 0));
    GameObject* body = root->Find("Body");
    GameObject* head = root->Find("Body/Head");
    ASSERT_NE(head, nullptr);
    // The template says 450 degrees, which reads back as 450 - 360 = 90.
    EXPECT_FLOAT_EQ(body->GetTransform().LocalEulerZ(), 90);
    EXPECT_EQ(body->GetTransform().LocalScale(), engine::Vec3(2, 3, 1));
    EXPECT_EQ(head->GetTransform().LocalPosition(), engine::Vec3(0, 5, -1));
    EXPECT_TRUE(root->ActiveInHierarchy());
    EXPECT_FALSE(head->ActiveSelf());
    // Body was given a SpecialMarker, and asking for Marker finds it.
    EXPECT_EQ(body->GetComponent<Marker>()->Value, 4);

    auto* sample = root->GetComponent<Sample>();
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->Count, 7);
    EXPECT_FLOAT_EQ(sample->Speed, 2.5f);
    EXPECT_TRUE(sample->Flag);
    // The template holds plain "hi"; the brackets show that the text is changed on its way into
    // the field.
    EXPECT_EQ(sample->Label, "<hi>");
    EXPECT_EQ(sample->Offset, engine::Vec2(1, 2));
    EXPECT_EQ(sample->Point, engine::Vec3(3, 4, 5));
    // The last two digits of #ff000080 are the alpha: 0x80 is 128.
    EXPECT_EQ(sample->Tint, engine::Color::FromRgba(255, 0, 0, 128));
    EXPECT_EQ(sample->Temper, assettest::Mood::Angry);
    EXPECT_EQ(sample->Numbers, (std::vector<int>{1, 2, 3}));
}

TEST_F(TemplateInstantiateTest, ReferencesPointIntoTheirOwnInstance) {
    engine::Template rig = Make(Rig);
    GameObject* first = rig.Instantiate(GetScene());
    GameObject* second = rig.Instantiate(GetScene());
    // Each root's references are compared with nodes found under that same root. If the second
    // instance pointed into the first, its checks would fail.
    for (GameObject* root : {first, second}) {
        auto* sample = root->GetComponent<Sample>();
        EXPECT_EQ(sample->Target.Get(), root->Find("Body/Head"));
        EXPECT_EQ(sample->MarkerRef.Get(), root->Find("Body")->GetComponent<Marker>());
        ASSERT_EQ(sample->Parts.size(), 3u);
        EXPECT_EQ(sample->Parts[0].Get(), root);
        EXPECT_EQ(sample->Parts[2].Get(), root->Find("Body/Head"));
    }
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_NE(first, second);
}

TEST_F(TemplateInstantiateTest, AwakeSeesEveryFieldAndReferenceInPlace) {
    // The template is a temporary that is gone after this statement, so the instance has to stand
    // on its own from here on.
    GameObject* root = Make(Rig).Instantiate(GetScene());
    auto* sample = root->GetComponent<Sample>();
    // Sample notes these values when it awakes. If Awake ran before the fields and references were
    // filled in, the count would not be 7 and the two flags would be false.
    EXPECT_EQ(sample->countAtAwake, 7);
    EXPECT_TRUE(sample->targetAtAwake);
    EXPECT_TRUE(sample->markerAtAwake);
}

TEST_F(TemplateInstantiateTest, AnInactiveRootStaysAsleepUntilActivated) {
    AssetJson asleep = Rig;
    asleep["active"] = false;
    GameObject* root = Make(asleep).Instantiate(GetScene());
    auto* sample = root->GetComponent<Sample>();
    EXPECT_FALSE(root->ActiveSelf());
    // The -1 shows that Awake has not run yet, as the template's Count of 7 would have been noted
    // otherwise.
    EXPECT_EQ(sample->countAtAwake, -1);
    root->SetActive(true);
    EXPECT_EQ(sample->countAtAwake, 7);
}

TEST_F(TemplateInstantiateTest, SpriteFieldsDrawTheLinkedSprite) {
    engine::Template coin =
        Make({{"components", {{{"type", "SpriteRenderer"}, {"Sprite", "Coin1"}, {"SortingLayer", "UI"}}}}});
    engine::SpritePackage sprites;
    sprites.Add(assettest::Dot("Coin1"));
    // Comes before Instantiate, so the renderer's sprite is already known when the object is
    // built. An empty result means that no name was missing.
    ASSERT_TRUE(links.Link(sprites).empty());
    GameObject* root = coin.Instantiate(GetScene());
    auto* renderer = root->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer->Sprite(), nullptr);
    EXPECT_EQ(renderer->Sprite()->Name(), "Coin1");
    EXPECT_EQ(renderer->SortingLayer(), "UI");
}

TEST_F(TemplateInstantiateTest, PhysicsFieldsAndAJointToAnotherBodyOfTheInstance) {
    engine::Template arm =
        Make({{"components", {{{"type", "Rigidbody2D"}, {"BodyType", "Kinematic"}, {"Mass", 3}}}},
              {"children",
               {{{"name", "Hand"},
                 {"components",
                  {{{"type", "Rigidbody2D"}, {"GravityScale", 0.5}},
                   {{"type", "HingeJoint2D"},
                    {"ConnectedBody", "."},
                    {"UseLimits", true},
                    {"Limits", {-30, 45}}}}}}}}});
    GameObject* root = arm.Instantiate(GetScene());
    auto* body = root->GetComponent<engine::Rigidbody2D>();
    auto* joint = root->Find("Hand")->GetComponent<engine::HingeJoint2D>();
    EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(body->Mass(), 3);
    EXPECT_FLOAT_EQ(root->Find("Hand")->GetComponent<engine::Rigidbody2D>()->GravityScale(), 0.5f);
    EXPECT_EQ(joint->ConnectedBody(), body);
    EXPECT_TRUE(joint->UseLimits());
    // The pair {-30, 45} is read as the lower angle and then the upper one.
    EXPECT_FLOAT_EQ(joint->LowerAngle(), -30);
    EXPECT_FLOAT_EQ(joint->UpperAngle(), 45);
}
