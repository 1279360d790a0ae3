/*
 * Checks how a two-theme switch reaches the things on screen: a manager holds the current theme,
 * and members attached to images, buttons, labels and scene sprites restyle their own object for
 * it. The fixture gives the manager two roots, one under the canvas and one outside it. A member
 * learns the theme in two ways, on its first frame and when the manager switches, and the second
 * reaches only objects beneath those roots. The tests therefore set up a member's fields after
 * attaching it, then either run a frame or switch before looking at the result. Theme 2 is the
 * starting one, so the first switch in a test goes to theme 1.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/screens/SkinButton.h"
#include "game/screens/SkinImage.h"
#include "game/screens/SkinManager.h"
#include "game/screens/SkinSprite.h"
#include "game/screens/SkinText.h"
#include "game/screens/SkinTextColorPos.h"
#include "game/screens/TextLabelPropertyChange.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using SpritePtr = std::shared_ptr<const engine::VectorSprite>;

// A sprite whose drawing is a plain box of the given size.
SpritePtr BoxSprite(const std::string& name, engine::Vec2 size) {
    // Half the size on each side of the origin, so the box is centred: {300, 80} gives corners at
    // 150 and 40 either way.
    const engine::Vec2 h = size * 0.5f;
    return std::make_shared<engine::VectorSprite>(
        name, std::vector{engine::VectorShape::Polygon(
                  "box", {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, engine::Color{1, 1, 1, 1})});
}

// Writes its own name into a shared list each time it is told to change.
class RecordingSkin : public SkinBase {
public:
    // Borrowed from the fixture, not owned. It can be set only after the component has been added,
    // so a call that comes while it is null records nothing.
    std::vector<std::string>* Calls = nullptr;

    // Names are appended in call order, so one comparison of the list checks both who was reached
    // and in what order.
    void ChangeSkin() override {
        if (Calls != nullptr) {
            Calls->push_back(GetGameObject().Name());
        }
    }
};

class SkinManagerTest : public UiFixture {
protected:
    // The order matters: the base class provides the canvas that the first root hangs from, and
    // both roots must exist before they are handed to the manager.
    void SetUp() override {
        UiFixture::SetUp();
        uiRoot = Create("UiRoot", canvas);
        gameRoot = Create("GameRoot");
        manager = SkinManager::Create(Eng().GetScene(), uiRoot, gameRoot);
    }

    // The object is switched off before the member is attached, so an inactive recorder never has
    // an active moment. The member is returned so that a caller can nest further objects beneath
    // its object.
    RecordingSkin* Recorder(const std::string& name, engine::GameObject* parent, bool active = true) {
        engine::GameObject* object = Create(name, parent);
        object->SetActive(active);
        auto* member = object->AddComponent<RecordingSkin>();
        member->Calls = &calls;
        return member;
    }
    // Only assigns the two sprites; the image itself changes at the next first frame or switch.
    SkinImage* SkinnedImage(engine::Image& image) {
        auto* member = image.GetGameObject().AddComponent<SkinImage>();
        member->Sprite1 = first;
        member->Sprite2 = second;
        return member;
    }

    // The two sizes differ in both directions, so a size taken from the wrong theme cannot pass
    // unnoticed. Expectations compare pointers, which means the very same sprite object must
    // arrive.
    const SpritePtr first = BoxSprite("First", {300, 80});
    const SpritePtr second = BoxSprite("Second", {120, 60});
    engine::GameObject* uiRoot = nullptr;
    engine::GameObject* gameRoot = nullptr;
    SkinManager* manager = nullptr;
    std::vector<std::string> calls;
};

TEST_F(SkinManagerTest, ASwitchReachesEveryMemberUnderBothRootsDepthFirstInactiveOnesToo) {
    engine::GameObject* panel = Create("Panel", uiRoot);
    Recorder("PanelHeader", panel);
    // HiddenPopup is active itself but sits under an inactive parent, so the walk has to go on
    // below an object that is switched off.
    Recorder("HiddenPopup", &Recorder("Popup", panel, false)->GetGameObject());
    Recorder("Footer", uiRoot);
    Recorder("Backdrop", Create("Scenery", gameRoot));
    Recorder("Elsewhere", Create("OutsideBothRoots"));
    // The root carries a recorder too, yet UiRoot is absent from the expected names: a switch
    // tells what is beneath a root, not the root itself.
    uiRoot->AddComponent<RecordingSkin>()->Calls = &calls;
    RunFrames(1);
    // Drops whatever was recorded during the first frame, leaving only the calls made by the
    // switch.
    calls.clear();

    manager->ChangeSkin();

    // A parent comes before its children, siblings follow in creation order, and the interface
    // root is finished before the game root.
    const std::vector<std::string> expected{"PanelHeader", "Popup", "HiddenPopup", "Footer", "Backdrop"};
    EXPECT_EQ(calls, expected);
}

TEST_F(SkinManagerTest, TheThemeGoesFromTwoToOneAndBackAndAnyOtherValueCountsAsTwo) {
    EXPECT_EQ(manager->SkinId(), SkinManager::DefaultTheme);
    manager->ChangeSkin();
    EXPECT_EQ(manager->SkinId(), 1);
    EXPECT_EQ(SkinManager::CurrentTheme(), 1);
    manager->ChangeSkin();
    EXPECT_EQ(manager->SkinId(), 2);

    // The 5 is read as theme 2 but is not replaced by 2; if it were, the following switch would go
    // to 1 instead of 2.
    manager->SetSkinId(5);
    EXPECT_EQ(SkinManager::CurrentTheme(), 2);
    manager->ChangeSkin();
    EXPECT_EQ(manager->SkinId(), 2) << "anything but 2 switches to 2";
}

TEST_F(SkinManagerTest, ASwitchWithNoMembersOnlySwapsTheBackdrops) {
    manager->BgObj1 = Create("Bg1", uiRoot);
    manager->BgObj2 = Create("Bg2", uiRoot);
    engine::Image* plain = Box("Plain", uiRoot, {}, {50, 50});

    // From 2 to 1, so the first backdrop shows. The plain image has no member and must come
    // through both switches with no sprite and its own size.
    manager->ChangeSkin();
    EXPECT_TRUE(manager->BgObj1->ActiveSelf());
    EXPECT_FALSE(manager->BgObj2->ActiveSelf());
    manager->ChangeSkin();
    EXPECT_FALSE(manager->BgObj1->ActiveSelf());
    EXPECT_TRUE(manager->BgObj2->ActiveSelf());
    EXPECT_EQ(plain->Sprite(), nullptr);
    EXPECT_EQ(plain->Rect()->Size(), (engine::Vec2{50, 50}));
}

TEST_F(SkinManagerTest, ASimpleImageTakesTheSpritesSizeAndASlicedOneKeepsItsOwn) {
    struct Case {
        engine::ImageType type;
        engine::Vec2 sizeInFirst;
        engine::Vec2 sizeInSecond;
    };
    // The starting size of 500 by 100 matches neither sprite, so a simple image must visibly
    // resize while a sliced one must not.
    const Case cases[] = {{engine::ImageType::Simple, {300, 80}, {120, 60}},
                          {engine::ImageType::Sliced, {500, 100}, {500, 100}}};
    for (const Case& c : cases) {
        engine::Image* image = Box("Image", uiRoot, {}, {500, 100});
        image->SetType(c.type);
        SkinnedImage(*image);
        RunFrames(1);
        EXPECT_EQ(image->Sprite(), second) << "the first frame applies the current theme";
        EXPECT_EQ(image->Rect()->Size(), c.sizeInSecond);

        manager->ChangeSkin();
        EXPECT_EQ(image->Sprite(), first);
        EXPECT_EQ(image->Rect()->Size(), c.sizeInFirst);
        manager->ChangeSkin();
        EXPECT_EQ(image->Sprite(), second);
        EXPECT_EQ(image->Rect()->Size(), c.sizeInSecond);
        // Removes this case's image so that the next case's switches act on a fresh one.
        Eng().GetScene().Destroy(&image->GetGameObject());
        RunFrames(1);
    }
}

TEST_F(SkinManagerTest, AnImageTakesTheThemesColourOnlyWhereOneIsGiven) {
    engine::Image* tinted = Box("Tinted", uiRoot, {}, {50, 50});
    SkinnedImage(*tinted)->Color1 = engine::Color{0.2f, 0.6f, 0.3f, 1};
    tinted->GetGameObject().GetComponent<SkinImage>()->Color2 = engine::Color{1, 0.5f, 0, 1};
    engine::Image* untinted = Box("Untinted", uiRoot, {}, {50, 50});
    untinted->SetColor({0.1f, 0.2f, 0.3f, 1});
    // No colour is given to this member, so the tint set on the image just above has to survive
    // the switch.
    SkinnedImage(*untinted);

    // No frame has run yet: the switch alone must apply the theme.
    manager->ChangeSkin();
    EXPECT_EQ(tinted->GetColor(), (engine::Color{0.2f, 0.6f, 0.3f, 1}));
    EXPECT_EQ(untinted->GetColor(), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    manager->ChangeSkin();
    EXPECT_EQ(tinted->GetColor(), (engine::Color{1, 0.5f, 0, 1}));
}

TEST_F(SkinManagerTest, AButtonShowsItsThemesSpriteAndWhenDisabledItsDisabledSprite) {
    const SpritePtr disabledFirst = BoxSprite("DisabledFirst", {300, 80});
    const SpritePtr disabledSecond = BoxSprite("DisabledSecond", {120, 60});
    engine::Image* image = Box("Btn", uiRoot, {}, {200, 80});
    // A sliced image keeps its own size, so only the sprite varies in this test.
    image->SetType(engine::ImageType::Sliced);
    auto* button = image->GetGameObject().AddComponent<engine::Button>();
    auto* member = image->GetGameObject().AddComponent<SkinButton>();
    member->Sprite1 = first;
    member->SpriteNo1 = disabledFirst;
    member->Sprite2 = second;
    member->SpriteNo2 = disabledSecond;
    RunFrames(1);

    struct Case {
        int theme;
        SpritePtr enabled;
        SpritePtr disabled;
    };
    // Theme 1 comes last, which makes the return to theme 2 after the loop a real change. The
    // second round also begins with the button still disabled from the first, so enabling it has
    // to bring back the enabled sprite.
    for (const Case& c : {Case{2, second, disabledSecond}, Case{1, first, disabledFirst}}) {
        manager->SetSkinId(c.theme);
        button->SetInteractable(true);
        EXPECT_EQ(image->Sprite(), c.enabled) << "theme " << c.theme;
        // There is no separate pressed sprite; a press must leave the enabled one in place.
        button->SetPressed(true);
        EXPECT_EQ(image->Sprite(), c.enabled) << "pressed, theme " << c.theme;
        button->SetPressed(false);
        button->SetInteractable(false);
        EXPECT_EQ(image->Sprite(), c.disabled) << "disabled, theme " << c.theme;
    }
    // SetSkinId reaches the members by itself, without ChangeSkin: the button, left disabled under
    // theme 1, goes from disabledFirst to disabledSecond.
    manager->SetSkinId(2);
    EXPECT_EQ(image->Sprite(), disabledSecond) << "a switch while disabled shows the new disabled look";
}

TEST_F(SkinManagerTest, ALabelTakesTheThemesFaceFinishColourAndPlace) {
    auto* label = Node("Title", uiRoot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 60})
                      ->GetGameObject()
                      .AddComponent<engine::Label>();
    auto* text = label->GetGameObject().AddComponent<SkinText>();
    text->FontAsset1 = FontFace::Bold;
    text->FontMaterial1.Outline = {engine::Color{0.2f, 0.1f, 0, 1}, 5};
    text->FontColor1 = engine::Color{1, 0.9f, 0.8f, 1};
    // FontMaterial2 is left as constructed, which is why theme 2 is expected to show an outline of
    // width 0.
    text->FontAsset2 = FontFace::Regular;
    text->FontColor2 = engine::Color{0, 0, 1, 1};
    auto* moving = Node("Moving", uiRoot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 60})
                       ->GetGameObject()
                       .AddComponent<engine::Label>();
    auto* place = moving->GetGameObject().AddComponent<SkinTextColorPos>();
    place->Pos1 = {30, 8};
    place->FontColor1 = engine::Color{1, 0, 0, 1};
    place->Pos2 = {0, -4};
    place->FontColor2 = engine::Color{0, 1, 0, 1};
    RunFrames(1);
    EXPECT_FALSE(label->Bold());
    EXPECT_EQ(label->Outline().width, 0);
    EXPECT_EQ(label->GetColor(), (engine::Color{0, 0, 1, 1}));

    manager->ChangeSkin();
    // A frame follows the switch so that the positions are read after the layout has had its
    // chance to move the label.
    RunFrames(1);
    EXPECT_TRUE(label->Bold());
    EXPECT_EQ(label->Outline().width, 5);
    EXPECT_EQ(label->Outline().color, (engine::Color{0.2f, 0.1f, 0, 1}));
    EXPECT_EQ(label->GetColor(), (engine::Color{1, 0.9f, 0.8f, 1}));
    EXPECT_EQ(moving->GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(moving->GetGameObject().GetTransform().LocalPosition().x, 30);
    EXPECT_EQ(moving->GetGameObject().GetTransform().LocalPosition().y, 8);

    manager->ChangeSkin();
    RunFrames(1);
    EXPECT_EQ(moving->GetGameObject().GetTransform().LocalPosition().y, -4) << "the layout keeps the place";
    EXPECT_EQ(moving->GetColor(), (engine::Color{0, 1, 0, 1}));
}

TEST_F(SkinManagerTest, ASceneSpriteTakesTheThemesDrawing) {
    auto* renderer = Create("Flag", gameRoot)->AddComponent<engine::SpriteRenderer>();
    auto* member = renderer->GetGameObject().AddComponent<SkinSprite>();
    member->Sprite1 = first;
    member->Sprite2 = second;
    // The member sits under the game root, outside the canvas, and its sprite is checked straight
    // after the switch with no frame in between.
    manager->ChangeSkin();
    EXPECT_EQ(renderer->Sprite(), first);
    manager->ChangeSkin();
    EXPECT_EQ(renderer->Sprite(), second);
}

TEST_F(SkinManagerTest, ElementsMadeAfterASwitchShowTheCurrentThemeOnTheirFirstFrame) {
    manager->ChangeSkin();
    engine::Image* under = Box("Under", uiRoot, {}, {500, 100});
    SkinnedImage(*under);
    // Hangs from the canvas directly, beside the interface root rather than under it. Its first
    // frame still picks up theme 1, but the later switch passes it by.
    engine::Image* outside = Box("Outside", canvas, {}, {500, 100});
    SkinnedImage(*outside);
    RunFrames(1);
    EXPECT_EQ(under->Sprite(), first);
    EXPECT_EQ(outside->Sprite(), first);

    manager->ChangeSkin();
    EXPECT_EQ(under->Sprite(), second);
    EXPECT_EQ(outside->Sprite(), first) << "outside the roots an element is not told of a switch";
}

TEST_F(SkinManagerTest, AMemberWithoutWhatItChangesLeavesItsObjectAlone) {
    // A button member needs its button as well as its image.
    engine::Image* image = Box("NotAButton", uiRoot, {}, {200, 80});
    auto* member = image->GetGameObject().AddComponent<SkinButton>();
    member->Sprite1 = first;
    member->Sprite2 = second;
    engine::GameObject* bare = Create("Bare", uiRoot);
    // Nothing is expected of this object by name: with no label to change, the frame and the
    // switch simply have to get through it.
    bare->AddComponent<SkinText>()->FontColor1 = engine::Color{1, 0, 0, 1};
    bare->AddComponent<engine::RectTransform>();
    RunFrames(1);

    manager->ChangeSkin();
    EXPECT_EQ(image->Sprite(), nullptr);
    EXPECT_EQ(image->Rect()->Size(), (engine::Vec2{200, 80}));
}

TEST_F(SkinManagerTest, WithoutAManagerAMemberAppliesTheSecondTheme) {
    Eng().GetScene().Destroy(&manager->GetGameObject());
    // The manager must be gone before the image is made, so that the image's first frame finds
    // none and falls back to theme 2.
    RunFrames(1);
    ASSERT_EQ(SkinManager::Instance(), nullptr);
    engine::Image* image = Box("Alone", canvas, {}, {500, 100});
    SkinnedImage(*image);
    RunFrames(1);
    EXPECT_EQ(image->Sprite(), second);
}

TEST_F(SkinManagerTest, ALabelTakesTouchesExactlyWhenItsPropertySaysSo) {
    for (bool takesTouches : {true, false}) {
        auto* label = Create("Label", uiRoot)->AddComponent<engine::Label>();
        // Starts the label at the opposite value, so the expectation holds only if the component
        // really writes its property, in both directions.
        label->SetRaycastTarget(!takesTouches);
        label->GetGameObject().AddComponent<TextLabelPropertyChange>()->RaycastTarget = takesTouches;
        RunFrames(1);
        EXPECT_EQ(label->RaycastTarget(), takesTouches);
    }
}

} // namespace
