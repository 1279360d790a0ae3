/*
 * Runs the demo advertisement provider in a live UI scene and checks what the game would notice:
 * the order of events, held game time, blocked input and drawn placeholders. The fixture installs
 * the provider and its subscriptions append a word per event to one list, so a test loads, shows,
 * runs a counted number of frames and compares the list. The banner-like placements reuse that
 * fixture through a table of member pointers, one row per kind. The last tests cover choosing a
 * provider by name and the provider that shows nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AdProvider.h"
#include "engine/platform/DemoAdProvider.h"
#include "engine/platform/DemoAdvertisementView.h"
#include "engine/platform/DemoPlacementView.h"
#include "engine/platform/NoAdProvider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiFixture.h"

using engine::AdFormat;
using engine::DemoAdvertisementView;

namespace {

// The demo provider installed in the scene, with every event it raises written down in order, and a
// button of the game's own interface under where the advertisement will lie.
class DemoAdProviderTest : public UiFixture {
protected:
    DemoAdProviderTest() {
        auto made = std::make_unique<engine::DemoAdProvider>();
        // The raw pointer is taken before ownership moves to Install, and it keeps the concrete
        // type so that tests can call demo-only methods such as Showing. Watch subscribes through
        // it, so it must be set first.
        provider = made.get();
        engine::AdProvider::Install(std::move(made));
        Watch();
        engine::Image* image = Box("GameBtn", canvas, {0, -400}, {300, 120});
        image->GetGameObject().AddComponent<engine::Button>()->AddListener([this] { ++gameClicks; });
    }

    void Watch() {
        _subscriptions.push_back(provider->Shown.Subscribe([this](AdFormat) { said.push_back("shown"); }));
        _subscriptions.push_back(provider->VideoStarted.Subscribe([this] { said.push_back("started"); }));
        _subscriptions.push_back(provider->VideoCompleted.Subscribe([this] { said.push_back("completed"); }));
        _subscriptions.push_back(
            provider->Rewarded.Subscribe([this](const std::string&, double) { said.push_back("rewarded"); }));
        _subscriptions.push_back(provider->Closed.Subscribe([this](AdFormat) { said.push_back("closed"); }));
    }

    // No frame is needed between the two calls, because a loaded advertisement is ready at once.
    // The result of Show is dropped; tests that care about a refusal call Show themselves.
    void ShowLoaded(AdFormat format) {
        provider->Load(format, "placement");
        provider->Show(format);
    }
    // Adding 0.5 before the cast rounds to the nearest frame. A quotient of 179.9999 gives 180,
    // where plain truncation would give 179 and shift the exact frame checks by one.
    int FramesOf(double seconds) const { return static_cast<int>(seconds / enginetest::FrameTime + 0.5); }

    engine::DemoAdProvider* provider = nullptr;
    std::vector<std::string> said;
    int gameClicks = 0;

private:
    // Declared after the list and the counter, so these are destroyed before the things their
    // callbacks write to.
    std::vector<engine::Subscription> _subscriptions;
};

TEST_F(DemoAdProviderTest, ALoadedAdvertisementIsReadyUntilShown) {
    EXPECT_FALSE(provider->IsReady(AdFormat::RewardedVideo));
    // Showing without loading is refused and leaves no view behind.
    EXPECT_FALSE(provider->Show(AdFormat::RewardedVideo));
    EXPECT_EQ(provider->Showing(), nullptr);
    provider->Load(AdFormat::RewardedVideo, "placement");
    EXPECT_TRUE(provider->IsReady(AdFormat::RewardedVideo));
    EXPECT_FALSE(provider->IsReady(AdFormat::Interstitial));
    EXPECT_TRUE(provider->Show(AdFormat::RewardedVideo));
    EXPECT_NE(provider->Showing(), nullptr);
    // Showing uses the loaded advertisement up, so another Load is needed before the next one.
    EXPECT_FALSE(provider->IsReady(AdFormat::RewardedVideo));
}

TEST_F(DemoAdProviderTest, ARewardedVideoWatchedToTheEndSaysRewardedThenClosed) {
    ShowLoaded(AdFormat::RewardedVideo);
    // Stops one frame short of the end, where nothing beyond the start may have been said. The
    // single frame after it must bring completed, rewarded and closed together, in that order.
    RunFrames(FramesOf(DemoAdvertisementView::Duration) - 1);
    EXPECT_EQ(said, (std::vector<std::string>{"shown", "started"}));
    RunFrames(1);
    EXPECT_EQ(said, (std::vector<std::string>{"shown", "started", "completed", "rewarded", "closed"}));
    RunFrames(1);
    EXPECT_EQ(provider->Showing(), nullptr);
    EXPECT_EQ(GetScene().Find("DemoAdvertisement"), nullptr);
}

TEST_F(DemoAdProviderTest, ClosingEarlyIsNotRewarded) {
    ShowLoaded(AdFormat::RewardedVideo);
    // Two frames short of the delay the close button is still hidden, and CloseEarly called
    // directly must do nothing. The two frames run afterwards reach the delay exactly.
    RunFrames(FramesOf(DemoAdvertisementView::CloseButtonDelay) - 2);
    ASSERT_FALSE(provider->Showing()->IsCloseButtonShown());
    provider->Showing()->CloseEarly();
    EXPECT_NE(provider->Showing(), nullptr) << "closed before its close button showed";
    RunFrames(2);
    ASSERT_TRUE(provider->Showing()->IsCloseButtonShown());
    std::string error;
    // A script line starts with the frame it is for. One past the current count puts the tap
    // inside the three frames run next.
    ASSERT_TRUE(script.LoadText(
        std::to_string(GetClock().FrameCount() + 1) + " tap DemoAdvertisement/CloseBtn\n", "close", error))
        << error;
    RunFrames(3);
    // An early close says neither completed nor rewarded, so a game that pays out on Rewarded
    // gives nothing here.
    EXPECT_EQ(said, (std::vector<std::string>{"shown", "started", "closed"}));
    EXPECT_EQ(provider->Showing(), nullptr);
}

TEST_F(DemoAdProviderTest, AnInterstitialRunsOutWithoutAReward) {
    ShowLoaded(AdFormat::Interstitial);
    RunFrames(FramesOf(DemoAdvertisementView::Duration) + 1);
    // An interstitial raises no video events either, even when it runs its full length.
    EXPECT_EQ(said, (std::vector<std::string>{"shown", "closed"}));
}

TEST_F(DemoAdProviderTest, GameTimeIsHeldWhileItShowsAndItsScaleRestoredAfter) {
    // A scale other than 1 shows that the earlier value is restored, not merely reset to normal
    // speed.
    GetClock().SetTimeScale(0.7f);
    ShowLoaded(AdFormat::Interstitial);
    // Read right after Show and before any frame runs, so even the first frame under the
    // advertisement must add no game time.
    const double shownAt = GetClock().Time();
    RunFrames(FramesOf(DemoAdvertisementView::Duration) - 1);
    EXPECT_EQ(GetClock().TimeScale(), 0);
    EXPECT_EQ(GetClock().Time(), shownAt);
    RunFrames(1);
    EXPECT_FLOAT_EQ(GetClock().TimeScale(), 0.7f);
}

TEST_F(DemoAdProviderTest, ItTakesEveryPointerEventScriptedTapsIncluded) {
    ShowLoaded(AdFormat::RewardedVideo);
    RunFrames(1);
    // One point lies over the game's button and the other two near opposite corners, so a cover
    // that left the edges open would be caught.
    for (engine::Vec2 at : {engine::Vec2{0, -400}, engine::Vec2{-530, 950}, engine::Vec2{530, -950}}) {
        EXPECT_TRUE(engine::EventSystem::IsPointerOverElement(ToScreen(at)));
        EXPECT_EQ(engine::EventSystem::RaycastAll(ToScreen(at)).front()->Name(), "Cover");
    }
    // The button is tried both ways, by a pointer press and release and by a scripted tap that
    // names it. Neither may reach it.
    Press({0, -400});
    RunFrames(1);
    Release({0, -400});
    std::string error;
    ASSERT_TRUE(
        script.LoadText(std::to_string(GetClock().FrameCount() + 2) + " tap Canvas/GameBtn\n", "taps", error))
        << error;
    RunFrames(4);
    EXPECT_EQ(gameClicks, 0);

    // A whole duration on top of the frames already spent, so the advertisement has surely ended
    // by itself.
    RunFrames(FramesOf(DemoAdvertisementView::Duration));
    ASSERT_EQ(provider->Showing(), nullptr);
    ASSERT_TRUE(
        script.LoadText(std::to_string(GetClock().FrameCount() + 1) + " tap Canvas/GameBtn\n", "taps", error))
        << error;
    RunFrames(3);
    // Exactly one click also shows that the blocked presses were not stored up and delivered late.
    EXPECT_EQ(gameClicks, 1) << "the game's button works again once the advertisement is gone";
}

TEST_F(DemoAdProviderTest, OneAdvertisementAtATime) {
    provider->Load(AdFormat::Interstitial, "placement");
    ShowLoaded(AdFormat::RewardedVideo);
    DemoAdvertisementView* first = provider->Showing();
    EXPECT_FALSE(provider->Show(AdFormat::Interstitial));
    EXPECT_EQ(provider->Showing(), first);
    // A refused Show does not use up the loaded interstitial; it can still be shown later.
    EXPECT_TRUE(provider->IsReady(AdFormat::Interstitial));
}

// The banner-like placements: each is drawn in the area the game gives, once, until hidden.
struct PlacementCase {
    const char* name;
    // The show and hide pointers name members of AdProvider, while drawn names one of
    // DemoAdProvider. All can be called on the fixture's DemoAdProvider pointer, so the same tests
    // serve each row.
    void (engine::AdProvider::*show)(engine::GameObject&);
    void (engine::AdProvider::*hide)();
    engine::DemoPlacementView* (engine::DemoAdProvider::*drawn)() const;
    const char* title;
};

const PlacementCase PlacementCases[] = {
    {"Banner", &engine::AdProvider::ShowBanner, &engine::AdProvider::HideBanner,
     &engine::DemoAdProvider::Banner, "PLACEHOLDER BANNER"},
    {"CrossPromo", &engine::AdProvider::ShowCrossPromo, &engine::AdProvider::HideCrossPromo,
     &engine::DemoAdProvider::CrossPromo, "PLACEHOLDER CROSS-PROMOTION"},
};

class DemoPlacement : public DemoAdProviderTest, public testing::WithParamInterface<PlacementCase> {
protected:
    DemoPlacement() {
        area = &Node("Area", canvas, {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 168})->GetGameObject();
    }
    // The inner parentheses are required: a call binds tighter than ->*, so without them the
    // member pointer itself would be called.
    void Show(engine::GameObject& where) { (provider->*GetParam().show)(where); }
    void Hide() { (provider->*GetParam().hide)(); }
    engine::DemoPlacementView* Drawn() const { return (provider->*GetParam().drawn)(); }

    engine::GameObject* area = nullptr;
};

TEST_P(DemoPlacement, IsAMarkedPlaceholderFillingItsArea) {
    Show(*area);
    RunFrames(1);
    ASSERT_NE(Drawn(), nullptr);
    EXPECT_EQ(Drawn()->GetGameObject().Parent(), area);
    EXPECT_EQ(Drawn()->GetGameObject().GetComponentInChildren<engine::Label>()->Text(), GetParam().title);
    auto* drawnRect = Drawn()->GetGameObject().GetComponent<engine::RectTransform>();
    auto* areaRect = area->GetComponent<engine::RectTransform>();
    EXPECT_EQ(drawnRect->WorldCenter(), areaRect->WorldCenter());
    EXPECT_EQ(drawnRect->Size(), areaRect->Size());
}

TEST_P(DemoPlacement, ShowingAgainKeepsOneAndHidingRemovesIt) {
    Show(*area);
    engine::DemoPlacementView* first = Drawn();
    Show(*area);
    RunFrames(1);
    // Comparing pointers shows that the second Show kept the existing placeholder and did not
    // build an equal one in its place.
    EXPECT_EQ(Drawn(), first);
    EXPECT_EQ(area->ChildCount(), 1u);
    Hide();
    // The provider lets go of its placeholder at once, but the area's children are counted only
    // after another frame has run.
    EXPECT_EQ(Drawn(), nullptr);
    RunFrames(1);
    EXPECT_EQ(area->ChildCount(), 0u);
}

TEST_P(DemoPlacement, MovesToANewArea) {
    engine::GameObject* other =
        &Node("Other", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 168})->GetGameObject();
    Show(*area);
    // No Hide comes between the two calls; showing in another area must itself clear the first
    // one.
    Show(*other);
    RunFrames(1);
    ASSERT_NE(Drawn(), nullptr);
    EXPECT_EQ(Drawn()->GetGameObject().Parent(), other);
    EXPECT_EQ(area->ChildCount(), 0u);
}

TEST_P(DemoPlacement, PressesGoThroughToTheGameBelow) {
    // The button is put in the area before the placeholder, which then fills the same area. It
    // must still come first in the raycast, unlike under a full advertisement, where Cover does.
    engine::Image* below = Box("Below", area, {0, 0}, {300, 120});
    int clicks = 0;
    below->GetGameObject().AddComponent<engine::Button>()->AddListener([&clicks] { ++clicks; });
    Show(*area);
    RunFrames(1);
    const engine::Vec2 at = below->Rect()->WorldCenter();
    EXPECT_EQ(engine::EventSystem::RaycastAll(ToScreen(at)).front()->Name(), "Below");
    Press(at);
    RunFrames(1);
    Release(at);
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

// The case name becomes part of the test's name, so it must be unique and hold only characters
// gtest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, DemoPlacement, testing::ValuesIn(PlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdProviderChoice, NamesMakeTheirProviders) {
    // The pointer is only compared with null, since the provider dies with the temporary that owns
    // it at the end of the statement.
    EXPECT_NE(dynamic_cast<engine::DemoAdProvider*>(engine::AdProvider::Create("demo").get()), nullptr);
    EXPECT_NE(dynamic_cast<engine::NoAdProvider*>(engine::AdProvider::Create("none").get()), nullptr);
    // An unknown name gives null instead of falling back to some provider, so the caller has to
    // check.
    EXPECT_EQ(engine::AdProvider::Create("admob"), nullptr);
}

TEST(NoAdProvider, NeverHasAnAdvertisement) {
    engine::NoAdProvider provider;
    int loaded = 0;
    // Load stays silent here: a game waiting for Loaded hears nothing, and IsReady stays false for
    // both formats.
    engine::Subscription watch = provider.Loaded.Subscribe([&](AdFormat) { ++loaded; });
    provider.Load(AdFormat::RewardedVideo, "placement");
    EXPECT_FALSE(provider.Show(AdFormat::RewardedVideo));
    EXPECT_FALSE(provider.IsReady(AdFormat::RewardedVideo));
    EXPECT_FALSE(provider.IsReady(AdFormat::Interstitial));
    EXPECT_EQ(loaded, 0);
}

using NoAdProviderScene = UiFixture;

TEST_F(NoAdProviderScene, DrawsNothingInTheGamesAreas) {
    engine::GameObject* area = Create("Area", canvas);
    engine::NoAdProvider provider;
    provider.ShowBanner(*area);
    provider.ShowCrossPromo(*area);
    EXPECT_EQ(area->ChildCount(), 0u);
}

} // namespace
