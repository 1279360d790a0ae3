/*
 * Checks which elements lie under a point, how presses and releases turn into button clicks, and
 * how scripted input finds elements by path. Hit tests ask EventSystem directly for the elements
 * at a point, front-most first. Button tests go through the whole input path: Press, Move and
 * Release supply the pointer input, and RunFrames lets the event system act on it. Positions are
 * in design units, with the centre of the canvas as the origin and y pointing up.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputCover.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiFixture.h"

using engine::EventSystem;
using engine::Graphic;
using engine::Vec2;

namespace {

class HitTestTest : public UiFixture {
protected:
    // Converts the point to screen space and keeps the order of the hits, so the tests can compare
    // lists from front to back by name.
    static std::vector<std::string> NamesAt(Vec2 design) {
        std::vector<std::string> names;
        for (Graphic* g : EventSystem::RaycastAll(ToScreen(design))) {
            names.push_back(g->Name());
        }
        return names;
    }
};

// Back spans x from -200 to 200, its child Inner 0 to 100 and Front -100 to 300. So x = 60 hits
// all three, -150 only Back and 290 only Front, while y = 300 is above them all. A child lies in
// front of its parent but behind the parent's later sibling.
TEST_F(HitTestTest, FrontMostFirstInHierarchyOrder) {
    engine::Image* back = Box("Back", canvas, {0, 0}, {400, 400});
    Box("Inner", &back->GetGameObject(), {50, 0}, {100, 100});
    Box("Front", canvas, {100, 0}, {400, 400});
    EXPECT_EQ(NamesAt({60, 0}), (std::vector<std::string>{"Front", "Inner", "Back"}));
    EXPECT_EQ(NamesAt({-150, 0}), (std::vector<std::string>{"Back"}));
    EXPECT_EQ(NamesAt({290, 0}), (std::vector<std::string>{"Front"}));
    EXPECT_TRUE(NamesAt({0, 300}).empty());
    EXPECT_FALSE(EventSystem::IsPointerOverElement(ToScreen({0, 300})));
}

// No frame runs between the reordering and the query, so the hit test must see the new sibling
// order straight away.
TEST_F(HitTestTest, MovingToTheLastSiblingBringsAnElementToTheFront) {
    engine::Image* back = Box("Back", canvas, {0, 0}, {400, 400});
    Box("Front", canvas, {0, 0}, {400, 400});
    back->Rect()->SetAsLastSibling();
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"Back", "Front"}));
}

// Every box covers the same point, so the list shows exactly which ones are skipped: a graphic
// that is no raycast target, one inactive itself or through its parent, a disabled one, and one
// whose CanvasGroup lets rays through.
TEST_F(HitTestTest, SkipsWhatCannotTakeInput) {
    Box("Bottom", canvas, {0, 0}, {400, 400});
    Box("NotATarget", canvas, {0, 0}, {400, 400})->SetRaycastTarget(false);
    Box("Inactive", canvas, {0, 0}, {400, 400})->GetGameObject().SetActive(false);
    Box("Disabled", canvas, {0, 0}, {400, 400})->SetEnabled(false);
    engine::Image* passThrough = Box("PassThrough", canvas, {0, 0}, {400, 400});
    passThrough->GetGameObject().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    engine::GameObject* hiddenParent = Create("HiddenParent", canvas);
    hiddenParent->AddComponent<engine::RectTransform>()->Stretch();
    Box("UnderHidden", hiddenParent, {0, 0}, {400, 400});
    hiddenParent->SetActive(false);
    // A transparent element still takes input: covers are clear.
    Box("Clear", canvas, {0, 0}, {400, 400})->SetAlpha(0);
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"Clear", "Bottom"}));
}

// OnMain is created last and still comes second: the sort order of the canvases decides before the
// order of creation.
TEST_F(HitTestTest, ACanvasOfHigherSortOrderIsInFront) {
    engine::GameObject* popup = Create("Popup");
    popup->AddComponent<engine::Canvas>()->SetSortOrder(10);
    Box("OnPopup", popup, {0, 0}, {200, 200});
    Box("OnMain", canvas, {0, 0}, {200, 200});
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"OnPopup", "OnMain"}));
}

// Order numbers are handed out by UpdateAll in a walk that visits a parent, then its children,
// then the next sibling. It is called by hand because no frame runs here.
TEST_F(HitTestTest, DrawingOrderIsTheHierarchyOrder) {
    engine::Image* a = Box("A", canvas, {0, 0}, {10, 10});
    engine::Image* child = Box("AChild", &a->GetGameObject(), {0, 0}, {10, 10});
    engine::Image* b = Box("B", canvas, {0, 0}, {10, 10});
    engine::Canvas::UpdateAll();
    EXPECT_LT(a->OrderInLayer(), child->OrderInLayer());
    EXPECT_LT(child->OrderInLayer(), b->OrderInLayer());
    EXPECT_EQ(a->SortingLayer(), "UI");
    EXPECT_EQ(a->Space(), engine::RenderSpace::Overlay);
}

// The cover is hit at the button and also far away from it. The button behind stays in the list,
// but the cover comes first; once inactive, the cover is no longer hit at all.
TEST_F(HitTestTest, ACoverTakesEveryPressWhileShown) {
    Box("Button", canvas, {300, -500}, {200, 100});
    engine::GameObject* cover = Create("Cover", canvas);
    cover->AddComponent<engine::InputCover>();
    EXPECT_EQ(NamesAt({300, -500}), (std::vector<std::string>{"Cover", "Button"}));
    EXPECT_EQ(NamesAt({-530, 950}), (std::vector<std::string>{"Cover"}));
    cover->SetActive(false);
    EXPECT_EQ(NamesAt({300, -500}), (std::vector<std::string>{"Button"}));
}

// Puts one button on the canvas and counts its clicks. The listener captures this, so it updates
// the counter of the test that is running.
class ButtonTest : public UiFixture {
protected:
    ButtonTest() {
        image = Box("Btn", canvas, {0, -400}, {300, 120});
        button = image->GetGameObject().AddComponent<engine::Button>();
        button->AddListener([this] { ++clicks; });
    }

    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

// One pointer journey and the clicks it must cause. Each point in movesThrough gets a frame of its
// own, so the button sees the pointer leave and come back.
struct PressCase {
    const char* name;
    Vec2 pressAt;
    std::vector<Vec2> movesThrough;
    Vec2 releaseAt;
    int clicks;
};

// The button is 300 by 120 around (0, -400), so it spans x from -150 to 150 and y from -460 to
// -340. NearEdge is inside by 10 units on both axes; OffButton is well above it.
const Vec2 OnButton{0, -400};
const Vec2 NearEdge{140, -350};
const Vec2 OffButton{0, 0};

// What counts is where the press began and where it ended. Leaving and coming back still clicks,
// while a press begun elsewhere does not, even if it is released on the button.
const PressCase PressCases[] = {
    {"PressAndReleaseOnIt", OnButton, {}, NearEdge, 1},
    {"ReleasedElsewhere", OnButton, {OffButton}, OffButton, 0},
    {"LeavesAndComesBack", OnButton, {OffButton, NearEdge}, NearEdge, 1},
    {"PressedElsewhereReleasedOnIt", OffButton, {OnButton}, OnButton, 0},
};

class ButtonPressCases : public ButtonTest, public testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressCases, ClicksOnlyWhenPressAndReleaseAreOnIt) {
    const PressCase& c = GetParam();
    Press(c.pressAt);
    RunFrames(1);
    for (Vec2 at : c.movesThrough) {
        Move(at);
        RunFrames(1);
    }
    Release(c.releaseAt);
    RunFrames(1);
    EXPECT_EQ(clicks, c.clicks);
    // The pressed state must be cleared on every path, also on those that give no click.
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(EventSystem::PressedButton(), nullptr);
}

// The name becomes part of the test's name, so it has to be unique in the table and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Presses, ButtonPressCases, testing::ValuesIn(PressCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pressed look follows the pointer while the press is held: it goes when the pointer slides
// off and returns when it slides back. The click itself waits for the release.
TEST_F(ButtonTest, LooksPressedWhileThePointerIsDownOnIt) {
    Press(OnButton);
    RunFrames(1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->StateTint(), engine::Button::PressedTint);
    EXPECT_EQ(clicks, 0);
    Move(OffButton);
    RunFrames(1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(image->StateTint(), (engine::Color{1, 1, 1, 1}));
    Move(OnButton);
    RunFrames(1);
    EXPECT_TRUE(button->IsPressed());
    Release(OnButton);
    RunFrames(1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);
}

// The label fills the button and lies in front of it, so it takes the hit, and the press must go
// on to the button above it in the hierarchy. Press and release arrive in the same frame here and
// must still give one click.
TEST_F(ButtonTest, APressOnALabelInsideTheButtonPressesTheButton) {
    engine::RectTransform* caption =
        Node("Caption", &image->GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    caption->GetGameObject().AddComponent<engine::Label>()->SetText("开始");
    Press(OnButton);
    Release(OnButton);
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

// The panel is a later sibling and covers the button completely. It has no button of its own, yet
// the press must not fall through to what lies behind it.
TEST_F(ButtonTest, AnElementInFrontBlocksThePress) {
    Box("Panel", canvas, {0, -400}, {600, 600});
    Press(OnButton);
    RunFrames(1);
    Release(OnButton);
    RunFrames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ANonInteractableButtonIsDimmedAndNeverClicks) {
    button->SetInteractable(false);
    EXPECT_EQ(image->StateTint(), engine::Button::DisabledTint);
    Press(OnButton);
    RunFrames(1);
    EXPECT_FALSE(button->IsPressed());
    Release(OnButton);
    RunFrames(1);
    EXPECT_EQ(clicks, 0);

    // Switched off in the middle of a press: no click either.
    button->SetInteractable(true);
    Press(OnButton);
    RunFrames(1);
    // Comes after the press was accepted and before the release is handled, so being interactable
    // at the time of the press is not enough for a click.
    button->SetInteractable(false);
    Release(OnButton);
    RunFrames(1);
    EXPECT_EQ(clicks, 0);
}

// The button is active again before the checks, so they also show that the old press does not come
// back with it.
TEST_F(ButtonTest, AButtonHiddenDuringThePressDoesNotClick) {
    Press(OnButton);
    RunFrames(1);
    image->GetGameObject().SetActive(false);
    Release(OnButton);
    RunFrames(1);
    image->GetGameObject().SetActive(true);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
}

// The constructor's listener adds 1, the second throws and the third adds 10, so 11 proves that
// the ones before and after the exception both ran. Click is called directly, without any pointer
// input.
TEST_F(ButtonTest, AThrowingListenerIsReportedAndTheOthersStillRun) {
    button->AddListener([] { throw std::runtime_error("handler broke"); });
    button->AddListener([this] { clicks += 10; });
    button->Click();
    EXPECT_EQ(clicks, 11);
    EXPECT_TRUE(enginetest::LogContains("handler broke"));
}

TEST_F(ButtonTest, AScriptedTapPressesTheCentreOfTheElementAtAPath) {
    std::string error;
    // The number in front is the frame of the tap, and a tap takes two frames: pressed in frame 2,
    // released with a click in frame 3. The second line does the same in frames 5 and 6, this time
    // by the bare name.
    ASSERT_TRUE(script.LoadText("2 tap Canvas/Btn\n5 tap Btn\n", "taps", error)) << error;
    RunFrames(2);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(clicks, 0);
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
    RunFrames(3);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TheLocatorFindsActiveElementsByPathTail) {
    engine::GameObject* view = Create("StartView", canvas);
    view->AddComponent<engine::RectTransform>()->Stretch();
    Box("StartBtn", view, {0, -600}, {200, 100});
    // No frame runs in this test, so the layout is updated by hand to put the new elements in
    // place before they are located.
    engine::Canvas::UpdateAll();
    EXPECT_EQ(engine::ScriptedInput::LocateElement("StartView/StartBtn"), std::optional<Vec2>(Vec2(0, -600)));
    EXPECT_EQ(engine::ScriptedInput::LocateElement("Canvas/StartView/StartBtn"),
              std::optional<Vec2>(Vec2(0, -600)));
    // StartBtn also ends in these letters, but the match must begin at a whole name, so the answer
    // is the fixture's button at -400 and not the one at -600.
    EXPECT_EQ(engine::ScriptedInput::LocateElement("Btn"), std::optional<Vec2>(Vec2(0, -400)));
    // A tail must end at a name boundary, and hidden elements cannot be tapped.
    EXPECT_EQ(engine::ScriptedInput::LocateElement("tartBtn"), std::nullopt);
    view->SetActive(false);
    EXPECT_EQ(engine::ScriptedInput::LocateElement("StartView/StartBtn"), std::nullopt);
    // A world object is seen through the camera.
    Create("Camera")->AddComponent<engine::Camera>();
    // This object has no rectangle on a canvas. Its world position goes through the camera and
    // comes back in design units, hence the small tolerance.
    engine::GameObject* box = Create("BossBox");
    box->GetTransform().SetPosition({120, 80, 0});
    std::optional<Vec2> world = engine::ScriptedInput::LocateElement("BossBox");
    ASSERT_TRUE(world);
    EXPECT_NEAR(world->x, 120, 1e-3);
    EXPECT_NEAR(world->y, 80, 1e-3);
}

} // namespace
