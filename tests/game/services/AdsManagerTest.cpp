/*
 * Drives the advertisement wrappers and the banner strips through whole launches of an engine,
 * with the provider and the game's state replaced by test doubles. AdsTest launches in SetUp; a
 * test that needs another provider or a new day stops the engine and launches again, while the
 * fake state stays with the fixture. Requests go through AdsManager, and results are read from the
 * callback's list, the demo provider, the stored settings and the analytics log. Game time stands
 * still while an advertisement shows, so showings are measured in frames and the gaps between them
 * in game seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DemoAdProvider.h"
#include "engine/platform/DemoAdvertisementView.h"
#include "engine/platform/DemoPlacementView.h"
#include "engine/platform/NoAdProvider.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenSizeGuard.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GameAdsState.h"
#include "game/services/AdMedInterstitialManager.h"
#include "game/services/AdMedManager.h"
#include "game/services/AdMedRewardedManager.h"
#include "game/services/AdjustScreenControl.h"
#include "game/services/AdsGameState.h"
#include "game/services/AdsManager.h"
#include "game/services/BannerAdsAdjust.h"
#include "game/support/GameFixture.h"

using engine::AdFormat;
using engine::DemoAdvertisementView;

namespace {

// The game as the wrappers see it, set by each test.
class FakeAdsState : public AdsGameState {
public:
    // Level 2 by default because level 1 gets no interstitial; tests that are not about the level
    // then need no set-up.
    int level = 2;
    bool removedAds = false;
    int day = 0;
    bool consent = false;

    int Level() const override { return level; }
    bool IsRemovedAds() const override { return removedAds; }
    int GetOffsetFirstTime() const override { return day; }
    bool HasAdConsent() const override { return consent; }
};

// A provider whose every load fails; it writes down the loads and the consent it was started with.
class FailingAdProvider : public engine::NoAdProvider {
public:
    std::vector<double> loadTimes;
    std::vector<bool> consents;

    void Initialize(std::string_view /*appId*/, bool hasConsent) override { consents.push_back(hasConsent); }
    // Fails within the call itself. The time noted is game time, which lets a test measure the gap
    // between retries and see them stop in a pause.
    void Load(AdFormat format, std::string_view /*placementId*/) override {
        loadTimes.push_back(engine::Clock().Time());
        LoadFailed.Raise(format, "no fill");
    }
};

// A provider that loads the next advertisement as soon as one shows, as mediation services may: a request
// made while a video shows then finds one ready.
class PreloadingAdProvider : public engine::DemoAdProvider {
public:
    // The result is kept before the next load starts, so the caller learns about this showing and
    // not about the load. The load is made even when nothing was shown.
    bool Show(AdFormat format) override {
        const bool shown = DemoAdProvider::Show(format);
        Load(format, "next");
        return shown;
    }
};

// The advertisement wrappers on their object over a chosen provider, with a fake of the game's state and
// the banner strip and cross-promotion area, on a fresh store and analytics log.
class AdsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Launch();
    }

    // Builds one launch in the order the wrappers depend on: state and provider are installed
    // before the components that use them exist, and banner is read only after the strips have
    // been created. AdsManager's Init is left to the tests, so the strip is still hidden on
    // return. The provider is handed over to AdProvider; the pointer returned only looks at it and
    // is of no use after the next launch.
    template <typename Provider = engine::DemoAdProvider> Provider* Launch() {
        StartEngine();
        AdsGameState::Install(state);
        auto made = std::make_unique<Provider>();
        Provider* provider = made.get();
        engine::AdProvider::Install(std::move(made));
        engine::Scene& scene = _engine->GetScene();
        engine::GameObject* ads = scene.CreateObject("Ads");
        ads->AddComponent<AdMedManager>();
        ads->AddComponent<AdMedInterstitialManager>();
        ads->AddComponent<AdMedRewardedManager>();
        Ads().CreateStrips(scene);
        banner = Ads().BannerBgObj.Get();
        return provider;
    }

    static AdsManager& Ads() { return AdsManager::Instance(); }
    // The reference cast throws std::bad_cast when the installed provider is not a demo one, so
    // this and AdShows must not be used under NoAdProvider or FailingAdProvider.
    // PreloadingAdProvider passes, being derived from it.
    static engine::DemoAdProvider& Demo() {
        return dynamic_cast<engine::DemoAdProvider&>(engine::AdProvider::Current());
    }
    static bool AdShows() { return Demo().Showing() != nullptr; }
    // Rounds to the nearest frame; plain truncation would lose one when the division comes out a
    // hair below a whole number.
    static int FramesOf(double seconds) { return static_cast<int>(seconds / FrameTime + 0.5); }

    // Runs game time to the given moment since start (the wrappers load their first ads at 3 s).
    void RunUntilGameTime(double seconds) { RunGameSeconds(seconds - _engine->Clock().Time()); }

    // Asks for a rewarded video; its results are written to the list.
    void RequestReward(std::vector<bool>& results, const std::string& type = "DailyGiftDouble") {
        // The callback holds a reference to the list, so the list must still exist in any frame
        // that may deliver the result.
        Ads().ShowRewardedInterstitial([&results](bool rewarded) { results.push_back(rewarded); }, type);
    }
    // The frame added at the end is the one in which the reward is handed out, as the video closes
    // one frame earlier.
    void WatchToTheEnd() { RunFrames(FramesOf(DemoAdvertisementView::Duration) + 1); }
    void CloseAtFirstChance() {
        RunFrames(FramesOf(DemoAdvertisementView::CloseButtonDelay));
        Demo().Showing()->CloseEarly();
        RunFrames(1);
    }
    // Counts the log lines that hold both the event and the label. The closing quote is part of
    // the search, so INIT1 does not also match INIT10.
    static int CountTally(const std::string& event, const std::string& label) {
        int count = 0;
        for (const std::string& line : Events("tally")) {
            if (line.find("\"event\":\"" + event + "\"") != std::string::npos &&
                line.find("\"label\":\"" + label + "\"") != std::string::npos) {
                ++count;
            }
        }
        return count;
    }

    FakeAdsState state;
    engine::GameObject* banner = nullptr;
};

struct InterstitialCase {
    const char* name;
    int level;
    double requestAt;
    bool shows;
};

// Two limits meet here: no interstitial on level 1, and none in the first ten seconds, so 9 s is
// refused and 20 s accepted. The last case asks at 2 s, before the first loads at 3 s.
const InterstitialCase InterstitialCases[] = {
    {"LevelOneNever", 1, 20, false},
    {"LevelTwoShows", 2, 20, true},
    {"NotWithinTenSecondsOfStart", 2, 9, false},
    {"NotBeforeItLoaded", 2, 2, false},
};

// AdsTest already brings in testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second copy of that base.
class InterstitialLimits : public AdsTest, public testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialLimits, ShowsOnlyWithinItsLimits) {
    const InterstitialCase& c = GetParam();
    state.level = c.level;
    RunUntilGameTime(c.requestAt);
    Ads().ShowInterstitial();
    EXPECT_EQ(AdShows(), c.shows);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterstitialLimits, testing::ValuesIn(InterstitialCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Game time stands still during the showing, so the end is still noted at about 20 s. The request
// at 29 s is 9 s later and dropped, the one at 31 s is 11 s later and shown.
TEST_F(AdsTest, AnInterstitialNineSecondsAfterTheLastClosedIsDroppedElevenIsShown) {
    RunUntilGameTime(20);
    Ads().ShowInterstitial();
    ASSERT_TRUE(AdShows());
    WatchToTheEnd();
    ASSERT_FALSE(AdShows());
    EXPECT_NEAR(AdMedInterstitialManager::Instance()->EndTime(), 20, 0.05);
    RunGameSeconds(9);
    Ads().ShowInterstitial();
    EXPECT_FALSE(AdShows());
    RunGameSeconds(2);
    Ads().ShowInterstitial();
    EXPECT_TRUE(AdShows()) << "the next interstitial was loaded after the close";
}

TEST_F(AdsTest, NoInterstitialWithinTenSecondsOfARewardedVideo) {
    RunUntilGameTime(30);
    std::vector<bool> results;
    RequestReward(results, "PlayFailContinue");
    WatchToTheEnd();
    ASSERT_EQ(results, (std::vector<bool>{true}));
    RunGameSeconds(9);
    Ads().ShowInterstitial();
    EXPECT_FALSE(AdShows());
    RunGameSeconds(2);
    Ads().ShowInterstitial();
    EXPECT_TRUE(AdShows());
}

TEST_F(AdsTest, AVideoWatchedToTheEndRewardsOnceOneFrameAfterItClosed) {
    RunUntilGameTime(4);
    std::vector<bool> results;
    RequestReward(results);
    RunFrames(FramesOf(DemoAdvertisementView::Duration));
    EXPECT_FALSE(AdShows());
    EXPECT_TRUE(results.empty()) << "delivered in the frame it closed";
    RunFrames(1);
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_FALSE(AdMedRewardedManager::Instance()->IsPending());
    RunFrames(FramesOf(DemoAdvertisementView::Duration));
    EXPECT_EQ(results, (std::vector<bool>{true}));
}

TEST_F(AdsTest, AVideoClosedEarlyGivesNoReward) {
    RunUntilGameTime(4);
    std::vector<bool> results;
    RequestReward(results);
    CloseAtFirstChance();
    RunFrames(1);
    EXPECT_EQ(results, (std::vector<bool>{false}));
}

// The plain demo provider has no second video ready while the first one shows, and the refusal
// could then be put down to that. With the next video preloaded, the pending request is what
// stands in the way.
TEST_F(AdsTest, ASecondRequestWhileOneIsPendingIsRefusedAndTheFirstKeepsItsCallback) {
    StopEngine();
    Launch<PreloadingAdProvider>();
    RunUntilGameTime(4);
    std::vector<bool> first;
    std::vector<bool> second;
    RequestReward(first);
    RequestReward(second);
    EXPECT_EQ(second, (std::vector<bool>{false}));
    EXPECT_TRUE(first.empty());
    ASSERT_TRUE(Ads().IsLoadRewardedVideoComplete()) << "the next video is ready while this one shows";
    WatchToTheEnd();
    EXPECT_EQ(first, (std::vector<bool>{true}));
    EXPECT_EQ(second, (std::vector<bool>{false}));
}

// The rewarded video has been loaded since 3 s, so the refusal comes from the interstitial on the
// screen. The answer arrives within the call, and no showing is logged.
TEST_F(AdsTest, AVideoRequestWhileAnInterstitialShowsAnswersFalseAndLeavesNothingPending) {
    RunUntilGameTime(20);
    Ads().ShowInterstitial();
    ASSERT_TRUE(AdShows());
    std::vector<bool> results;
    RequestReward(results);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_FALSE(AdMedRewardedManager::Instance()->IsPending());
    EXPECT_EQ(CountEvent("tally", "Show_RewardVideo"), 0);
}

TEST_F(AdsTest, NoVideoLoadedYetAnswersFalseAtOnce) {
    std::vector<bool> results;
    EXPECT_FALSE(Ads().IsLoadRewardedVideoComplete());
    RequestReward(results);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_FALSE(AdShows());
}

TEST_F(AdsTest, TheVideoIsCompleteOnceLoadedAndAgainAfterEachShowing) {
    RunUntilGameTime(2.9);
    EXPECT_FALSE(Ads().IsLoadRewardedVideoComplete());
    RunUntilGameTime(3.1);
    EXPECT_TRUE(Ads().IsLoadRewardedVideoComplete());
    std::vector<bool> results;
    RequestReward(results);
    EXPECT_FALSE(Ads().IsLoadRewardedVideoComplete());
    WatchToTheEnd();
    EXPECT_TRUE(Ads().IsLoadRewardedVideoComplete());
}

TEST_F(AdsTest, GameTimeIsHeldWhileAVideoShowsAndRestoredAfter) {
    RunUntilGameTime(4);
    // A scale other than 1, to tell a restored value from one simply reset to 1.
    engine::Clock().SetTimeScale(0.7f);
    std::vector<bool> results;
    RequestReward(results);
    const double shownAt = engine::Clock().Time();
    RunFrames(FramesOf(DemoAdvertisementView::Duration) - 1);
    EXPECT_EQ(engine::Clock().TimeScale(), 0);
    EXPECT_EQ(engine::Clock().Time(), shownAt);
    RunFrames(2);
    EXPECT_FLOAT_EQ(engine::Clock().TimeScale(), 0.7f);
    EXPECT_EQ(results, (std::vector<bool>{true}));
}

TEST_F(AdsTest, WithNoProviderRewardedCallersGetFalse) {
    StopEngine();
    Launch<engine::NoAdProvider>();
    RunUntilGameTime(20);
    EXPECT_FALSE(Ads().IsLoadRewardedVideoComplete());
    std::vector<bool> results;
    RequestReward(results);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(CountEvent("tally", "Show_RewardVideo"), 0);
}

// Both formats load at 3, 8 and 13 s, which makes six loads by 13.5 s, in pairs; entries 0, 2 and
// 4 are therefore the start of each round.
TEST_F(AdsTest, AFailedLoadIsRetriedEveryFiveGameSecondsAndWaitsWhilePaused) {
    StopEngine();
    FailingAdProvider* provider = Launch<FailingAdProvider>();
    RunUntilGameTime(13.5);
    ASSERT_EQ(provider->loadTimes.size(), 6u) << "three loads per format";
    EXPECT_NEAR(provider->loadTimes[0], 3, 0.05);
    EXPECT_NEAR(provider->loadTimes[2], 8, 0.05);
    EXPECT_NEAR(provider->loadTimes[4], 13, 0.05);
    engine::Clock().SetTimeScale(0);
    // Ten seconds of frames would cover the retries due at 18 and 23 s if they ran on real time;
    // at scale 0 the count must stay at six.
    RunFrames(FramesOf(10));
    EXPECT_EQ(provider->loadTimes.size(), 6u);
}

TEST_F(AdsTest, TheProviderStartsWithTheConsentThePlayerGave) {
    for (bool consent : {false, true}) {
        StopEngine();
        // Set while the engine is stopped, as the provider is told the consent once per launch;
        // the list compared below must hold exactly that one entry.
        state.consent = consent;
        FailingAdProvider* provider = Launch<FailingAdProvider>();
        RunFrames(1);
        EXPECT_EQ(provider->consents, (std::vector<bool>{consent}));
    }
}

TEST_F(AdsTest, TheShownVideoIsReportedWithItsPlacement) {
    RunUntilGameTime(4);
    std::vector<bool> results;
    RequestReward(results, "ShopGift3");
    EXPECT_EQ(CountTally("Show_RewardVideo", "ShopGift3"), 1);
}

TEST_F(AdsTest, EachFormatLogsItsInitialisationAndFirstShowingOncePerDayNumber) {
    RunUntilGameTime(20);
    std::vector<bool> results;
    for (int i = 0; i < 2; ++i) {
        RequestReward(results);
        WatchToTheEnd();
        // Eleven seconds take the interstitial past the ten-second gap after the video. The next
        // round's video needs no such wait after the interstitial.
        RunGameSeconds(11);
        Ads().ShowInterstitial();
        WatchToTheEnd();
    }
    ASSERT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(CountTally("IPU_RewardVideo", "IPU0"), 1);
    EXPECT_EQ(CountTally("IPU_Interstitial", "IPU0"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("AdMedRewardedShow0"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("AdMedInterstitialShow0"), 1);

    // Another launch the same day logs nothing again; one on the next day logs with the new number.
    StopEngine();
    // The marks are kept in the stored settings, which outlive the engine, so this second launch
    // on day 0 adds no record. Its clock starts again at zero, hence the new wait to 4 s.
    Launch();
    RunUntilGameTime(4);
    RequestReward(results);
    WatchToTheEnd();
    StopEngine();
    state.day = 1;
    Launch();
    RunUntilGameTime(4);
    RequestReward(results);
    WatchToTheEnd();
    EXPECT_EQ(CountTally("IPU_RewardVideo", "INIT0"), 1);
    EXPECT_EQ(CountTally("IPU_Interstitial", "INIT0"), 1);
    EXPECT_EQ(CountTally("IPU_RewardVideo", "IPU0"), 1);
    EXPECT_EQ(CountTally("IPU_RewardVideo", "INIT1"), 1);
    EXPECT_EQ(CountTally("IPU_RewardVideo", "IPU1"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("AdMedRewardedInit1"), 1);
}

struct BannerCase {
    const char* name;
    bool removedAds;
    bool shown;
};

const BannerCase BannerCases[] = {
    {"Shown", false, true},
    {"HiddenWhenAdsAreRemoved", true, false},
};

class BannerStrip : public AdsTest, public testing::WithParamInterface<BannerCase> {};

TEST_P(BannerStrip, ShowsUnlessAdsAreRemoved) {
    state.removedAds = GetParam().removedAds;
    Ads().HideCrossBanner();
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_FALSE(Ads().IsShowBanner());
    Ads().ShowCrossBanner();
    EXPECT_EQ(banner->ActiveSelf(), GetParam().shown);
    EXPECT_EQ(Ads().IsShowBanner(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerStrip, testing::ValuesIn(BannerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The title of what the provider drew in an area, empty when it drew nothing.
std::string DrawnTitle(engine::GameObject* area) {
    auto* drawn = area->GetComponentInChildren<engine::DemoPlacementView>();
    return drawn != nullptr ? drawn->Title() : "";
}

TEST_P(BannerStrip, TheProviderDrawsItsBannerInTheStripOnlyWhileItShows) {
    state.removedAds = GetParam().removedAds;
    Ads().HideBanner();
    Ads().ShowBanner();
    RunFrames(1);
    EXPECT_EQ(DrawnTitle(banner), GetParam().shown ? "PLACEHOLDER BANNER" : "");
    Ads().HideBanner();
    RunFrames(1);
    EXPECT_EQ(Demo().Banner(), nullptr);
    EXPECT_EQ(banner->ChildCount(), 0u);
}

TEST_P(BannerStrip, StartsShownOnceTheGameIsReadUnlessAdsAreRemoved) {
    state.removedAds = GetParam().removedAds;
    EXPECT_FALSE(banner->ActiveSelf()) << "hidden until the game's state can be read";
    // Init is what reads the state and decides; the provider's drawing is there when it returns,
    // without a frame in between.
    Ads().Init();
    EXPECT_EQ(banner->ActiveSelf(), GetParam().shown);
    EXPECT_EQ(DrawnTitle(banner), GetParam().shown ? "PLACEHOLDER BANNER" : "");
}

// A hide asked for before Init counts: Init must not show the strip over it.
TEST_F(AdsTest, AHiddenStripStaysHiddenAtInit) {
    Ads().HideBanner();
    Ads().Init();
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_EQ(Demo().Banner(), nullptr);
}

TEST_F(AdsTest, TheCrossPromotionTakesTheStripsPlaceAroundTheFailurePanel) {
    Ads().ShowBanner();
    engine::GameObject* crossPromo = Ads().CrossPromoObj.Get();
    ASSERT_NE(crossPromo, nullptr);
    EXPECT_FALSE(crossPromo->ActiveSelf());

    Ads().HideBanner();
    Ads().ShowCrossPromo();
    RunFrames(1);
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_TRUE(crossPromo->ActiveSelf());
    EXPECT_EQ(DrawnTitle(crossPromo), "PLACEHOLDER CROSS-PROMOTION");
    // The two areas share one place on the screen, which is why the banner is hidden before the
    // cross-promotion is shown, and the other way round on the way back.
    EXPECT_EQ(crossPromo->GetComponent<engine::RectTransform>()->WorldCenter(),
              banner->GetComponent<engine::RectTransform>()->WorldCenter());

    Ads().HideCrossPromo();
    Ads().ShowBanner();
    RunFrames(1);
    EXPECT_FALSE(crossPromo->ActiveSelf());
    EXPECT_EQ(Demo().CrossPromo(), nullptr);
    EXPECT_EQ(crossPromo->ChildCount(), 0u);
    EXPECT_EQ(DrawnTitle(banner), "PLACEHOLDER BANNER");
}

TEST_F(AdsTest, WithNoProviderTheStripsShowButNothingIsDrawnInThem) {
    StopEngine();
    Launch<engine::NoAdProvider>();
    Ads().ShowBanner();
    Ads().ShowCrossPromo();
    RunFrames(1);
    EXPECT_TRUE(Ads().IsShowBanner());
    EXPECT_EQ(banner->ChildCount(), 0u);
    EXPECT_EQ(Ads().CrossPromoObj->ChildCount(), 0u);
}

struct StripFitCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    float height;
};

// The taller strip starts at a width of exactly twice the height: 1918 / 960 is just under 2 and
// keeps the normal height, 1920 / 960 is 2 and gets the wide one.
const StripFitCase StripFitCases[] = {
    {"Design", 540, 960, AdsManager::BannerHeight},
    {"TallPhone", 1080, 2400, AdsManager::BannerHeight},
    {"Tablet", 1536, 2048, AdsManager::BannerHeight},
    {"JustUnderTwiceAsWide", 1918, 960, AdsManager::BannerHeight},
    {"TwiceAsWide", 1920, 960, BannerAdsAdjust::WideScreenHeight},
    {"WiderStill", 2400, 1000, BannerAdsAdjust::WideScreenHeight},
};

class StripFit : public AdsTest, public testing::WithParamInterface<StripFitCase> {};

// The strip lies across the bottom edge of the fitted screen, whatever its shape; only a very wide one
// makes it taller, and the provider's drawing fills it either way.
TEST_P(StripFit, TheStripSpansTheBottomEdgeAndGrowsOnlyOnVeryWideScreens) {
    const StripFitCase& c = GetParam();
    // The screen is changed after SetUp has launched, so the camera and its fitting are made here,
    // on the new size, before the strip is shown.
    ScreenSizeGuard screen(c.screenWidth, c.screenHeight);
    engine::GameObject* camera = _engine->GetScene().CreateObject("Main Camera");
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<AdjustScreenControl>()->Init();
    Ads().ShowBanner();
    RunFrames(2);
    auto* strip = banner->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(strip->Size().y, c.height);
    EXPECT_FLOAT_EQ(strip->Size().x, AdjustScreenControl::TrueWidth());
    // World zero is the middle of the screen, so the bottom edge lies at minus half the fitted
    // height and the strip's centre half a strip above it: on the 1080x2400 phone the edge is at
    // -1200.
    EXPECT_NEAR(strip->WorldCenter().y, -AdjustScreenControl::TrueHeight() / 2 + c.height / 2, 0.01);
    EXPECT_NEAR(strip->WorldCenter().x, 0, 0.01);
    ASSERT_NE(Demo().Banner(), nullptr);
    EXPECT_EQ(Demo().Banner()->GetGameObject().GetComponent<engine::RectTransform>()->Size(), strip->Size());
}

INSTANTIATE_TEST_SUITE_P(Cases, StripFit, testing::ValuesIn(StripFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConsentCase {
    const char* name;
    int stored;
    bool consent;
};

// -1 is never written to the store; it marks the case without a key, which must count as no
// consent. Of the stored answers, 2 and 3 allow advertisements, 0 and 1 do not.
const ConsentCase ConsentCases[] = {
    {"NeverAnswered", -1, false}, {"Refused", 0, false}, {"DataOnly", 1, false},
    {"AdsOnly", 2, true},         {"Both", 3, true},
};

class StoredConsent : public GameFixture, public testing::WithParamInterface<ConsentCase> {};

TEST_P(StoredConsent, OnlyAnAnswerThatAllowsAdvertisementsCounts) {
    if (GetParam().stored != -1) {
        engine::Prefs::SetInt(GameAdsState::ConsentKey, GetParam().stored);
    }
    EXPECT_EQ(GameAdsState().HasAdConsent(), GetParam().consent);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredConsent, testing::ValuesIn(ConsentCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
