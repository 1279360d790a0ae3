/*
 * Checks the object tree: lookup by name and path, child and root order, reparenting, component
 * searches and destruction. Most tests build the same small canvas, in which one branch is
 * inactive, and compare the returned pointers with those kept by the fixture. Component searches
 * run over the same tree, so each result depends on both position and active state. Callbacks are
 * recorded in the fixture's event list where their order matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/EngineFixture.h"

using engine::GameObject;
using enginetest::EngineFixture;
using enginetest::Host;
using enginetest::LogContains;
using enginetest::Probe;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// An empty base and a type derived from it, so that a search for the base also has to match the
// derived component.
class Weapon : public engine::Component {};
class Spear : public Weapon {};

// Canvas
//   StartView
//     StartBtn
//     Title
//   ShopView (inactive)
//     BuyBtn
class SceneTest : public EngineFixture {
protected:
    // The order of the calls matters: children are listed in the order they are created, and the
    // sibling and search tests rely on it.
    void BuildCanvas() {
        canvas = Create("Canvas");
        startView = Create("StartView", canvas);
        startButton = Create("StartBtn", startView);
        title = Create("Title", startView);
        shopView = Create("ShopView", canvas);
        buyButton = Create("BuyBtn", shopView);
        // Only ShopView is switched off; BuyBtn is inactive through its parent.
        shopView->SetActive(false);
    }

    GameObject* canvas = nullptr;
    GameObject* startView = nullptr;
    GameObject* startButton = nullptr;
    GameObject* title = nullptr;
    GameObject* shopView = nullptr;
    GameObject* buyButton = nullptr;
};

TEST_F(SceneTest, FindsChildrenByNameAndDescendantsByPath) {
    BuildCanvas();
    EXPECT_EQ(canvas->FindChild("StartView"), startView);
    EXPECT_EQ(canvas->FindChild("StartBtn"), nullptr) << "FindChild looks at direct children only";
    EXPECT_EQ(canvas->Find("StartView/StartBtn"), startButton);
    EXPECT_EQ(canvas->Find("ShopView/BuyBtn"), buyButton) << "inactive objects are found by path";
    // A path fails as a whole: a missing last step gives null, and so does a missing first step,
    // even though StartBtn exists deeper down.
    EXPECT_EQ(canvas->Find("StartView/Missing"), nullptr);
    EXPECT_EQ(canvas->Find("Missing/StartBtn"), nullptr);
    EXPECT_EQ(GetScene().Find("Canvas/StartView/Title"), title);
    EXPECT_EQ(GetScene().Find("Canvas"), canvas);
    // Unlike GameObject::Find, whose path leaves out the starting object, a scene path has to name
    // the root first.
    EXPECT_EQ(GetScene().Find("StartView"), nullptr) << "scene paths start at a root";
    EXPECT_EQ(buyButton->Path(), "Canvas/ShopView/BuyBtn");
}

TEST_F(SceneTest, APathLooksPastAnEarlierObjectOfTheSameName) {
    BuildCanvas();
    // A second root and a second view of the same names, each holding what the first one lacks.
    auto* popupCanvas = Create("Canvas");
    auto* close = Create("CloseBtn", Create("AdView", popupCanvas));
    auto* secondStart = Create("StartView", canvas);
    auto* share = Create("ShareBtn", secondStart);
    // The first Canvas has no AdView, so the search must go back to the roots and try the second
    // Canvas. The next check needs the same step back one level lower, between the two StartViews.
    EXPECT_EQ(GetScene().Find("Canvas/AdView/CloseBtn"), close);
    EXPECT_EQ(GetScene().Find("Canvas/StartView/ShareBtn"), share);
    EXPECT_EQ(canvas->Find("StartView/ShareBtn"), share);
    EXPECT_EQ(GetScene().Find("Canvas/StartView/StartBtn"), startButton) << "the first match still wins";
}

TEST_F(SceneTest, HierarchyKeepsChildOrderAndRoots) {
    BuildCanvas();
    EXPECT_THAT(startView->Children(), ElementsAre(startButton, title));
    EXPECT_EQ(title->SiblingIndex(), 1u);
    EXPECT_EQ(startView->GetChild(0), startButton);
    // StartView has two children, at 0 and 1, so index 2 is just past the end and gives null.
    EXPECT_EQ(startView->GetChild(2), nullptr);
    EXPECT_THAT(GetScene().Roots(), ElementsAre(canvas));

    // A null parent makes the object a root. It joins the end of the root list and must leave its
    // old parent's children, or it would be in two places at once.
    title->SetParent(nullptr);
    EXPECT_THAT(GetScene().Roots(), ElementsAre(canvas, title));
    EXPECT_THAT(startView->Children(), ElementsAre(startButton));
    title->SetParent(canvas);
    EXPECT_THAT(GetScene().Roots(), ElementsAre(canvas));
    // The path follows the present parent, so StartView is no longer part of it.
    EXPECT_EQ(title->Path(), "Canvas/Title");
}

TEST_F(SceneTest, ParentingUnderItselfOrADescendantIsRefused) {
    BuildCanvas();
    canvas->SetParent(canvas);
    EXPECT_EQ(canvas->Parent(), nullptr);
    // StartBtn sits two levels below Canvas, so accepting this would close a loop, and a walk up
    // the parents would never reach a root.
    canvas->SetParent(startButton);
    EXPECT_EQ(canvas->Parent(), nullptr);
    EXPECT_TRUE(LogContains("cannot parent 'Canvas'"));
    // A refused call must leave the tree as it was: Canvas is still the only root and the path
    // below it is unchanged.
    EXPECT_THAT(GetScene().Roots(), ElementsAre(canvas));
    EXPECT_EQ(startButton->Path(), "Canvas/StartView/StartBtn");
}

TEST_F(SceneTest, GetComponentFindsDerivedTypesOnTheObjectItself) {
    auto* object = Create("Hero");
    object->AddComponent<Host>();
    auto* spear = object->AddComponent<Spear>();
    // Added after the spear on purpose: a search for Weapon must return the spear, although this
    // one matches the type exactly.
    auto* weapon = object->AddComponent<Weapon>();
    EXPECT_EQ(object->GetComponent<Spear>(), spear);
    EXPECT_EQ(object->GetComponent<Weapon>(), spear) << "first match in the order added";
    EXPECT_THAT(object->GetComponents<Weapon>(), ElementsAre(spear, weapon));
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
}

TEST_F(SceneTest, GetComponentInChildrenSkipsInactiveObjectsUnlessAsked) {
    BuildCanvas();
    auto* onTitle = title->AddComponent<Weapon>();
    auto* onBuy = buyButton->AddComponent<Weapon>();

    EXPECT_EQ(canvas->GetComponentInChildren<Weapon>(), onTitle);
    EXPECT_THAT(canvas->GetComponentsInChildren<Weapon>(), ElementsAre(onTitle));
    EXPECT_THAT(canvas->GetComponentsInChildren<Weapon>(true), ElementsAre(onTitle, onBuy));
    // Starting at the inactive object makes no difference: without the flag, its inactive child is
    // still skipped.
    EXPECT_EQ(shopView->GetComponentInChildren<Weapon>(), nullptr);
    EXPECT_EQ(shopView->GetComponentInChildren<Weapon>(true), onBuy);

    // Added last but found first, because the place in the tree decides and not the time of
    // adding.
    auto* onCanvas = canvas->AddComponent<Spear>();
    EXPECT_EQ(canvas->GetComponentInChildren<Weapon>(), onCanvas) << "the object itself comes first";
}

TEST_F(SceneTest, GetComponentInParentWalksUpAndSkipsInactiveObjectsUnlessAsked) {
    BuildCanvas();
    auto* onCanvas = canvas->AddComponent<Weapon>();
    auto* onShop = shopView->AddComponent<Weapon>();
    EXPECT_EQ(startButton->GetComponentInParent<Weapon>(), onCanvas);
    // The walk does not stop at a skipped object: it passes ShopView and goes on to the active
    // Canvas.
    EXPECT_EQ(buyButton->GetComponentInParent<Weapon>(), onCanvas) << "inactive ShopView skipped";
    EXPECT_EQ(buyButton->GetComponentInParent<Weapon>(true), onShop);
    auto* onButton = startButton->AddComponent<Spear>();
    EXPECT_EQ(startButton->GetComponentInParent<Weapon>(), onButton) << "the object itself comes first";
}

TEST_F(SceneTest, ReparentingUnderAnInactiveObjectDeactivatesAndBackActivates) {
    BuildCanvas();
    title->AddComponent<Probe>(events, "T");
    // Drops whatever the probe recorded while being added, so the list below holds only what the
    // two moves caused.
    events.clear();

    title->SetParent(shopView);
    // The object's own flag stays set under an inactive parent; that is why moving it back is
    // enough to make it active again.
    EXPECT_TRUE(title->ActiveSelf());
    EXPECT_FALSE(title->ActiveInHierarchy());
    title->SetParent(canvas);
    EXPECT_TRUE(title->ActiveInHierarchy());
    EXPECT_THAT(events, ElementsAre("T.OnDisable", "T.OnEnable"));
}

TEST_F(SceneTest, ADestroyedObjectIsNoLongerFoundEvenBeforeItGoes) {
    BuildCanvas();
    engine::Destroy(title);
    // No frame has run yet, so the lookup itself must pass over an object that is waiting to go.
    EXPECT_EQ(startView->FindChild("Title"), nullptr);
    EXPECT_EQ(GetScene().Find("Canvas/StartView/Title"), nullptr);
    engine::Destroy(canvas);
    EXPECT_EQ(GetScene().Find("Canvas"), nullptr);
    RunFrames(1);
    // Destroying the canvas takes its whole subtree along, including the title that was already
    // marked: no child is left behind as a root.
    EXPECT_THAT(GetScene().Roots(), IsEmpty());
}

} // namespace
