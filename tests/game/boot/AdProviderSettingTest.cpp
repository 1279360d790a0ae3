#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/DemoAdProvider.h"
#include "engine/platform/DemoPlacementView.h"
#include "engine/platform/NoAdProvider.h"
#include "engine/prefs/Prefs.h"
#include "game/boot/GameBootstrap.h"
#include "game/data/DataManager.h"
#include "game/services/AdsManager.h"
#include "game/support/GameFixture.h"

namespace {

enum class Made { Demo, None };

struct ProviderCase {
    const char* name;
    std::optional<std::string> stored;
    Made made;
    bool videoReady;
};

const ProviderCase ProviderCases[] = {
    {"DemoByDefault", std::nullopt, Made::Demo, true},
    {"Demo", "demo", Made::Demo, true},
    {"None", "none", Made::None, false},
    {"UnknownFallsBackToDemo", "admob", Made::Demo, true},
};

class AdProviderSetting : public GameFixture, public testing::WithParamInterface<ProviderCase> {};

// The real start-up, with the provider the settings store names: the wrappers load their first video 3 s
// after the start and the facade reports whether one is ready.
TEST_P(AdProviderSetting, StartUpInstallsTheProviderTheStoreNames) {
    const ProviderCase& c = GetParam();
    if (c.stored) {
        engine::Prefs::SetString(GameBootstrap::AdProviderKey, *c.stored);
    }
    GameBootstrap::BuildScene(StartEngine(), engine::AppOptions{});
    engine::AdProvider& provider = engine::AdProvider::Current();
    EXPECT_EQ(dynamic_cast<engine::DemoAdProvider*>(&provider) != nullptr, c.made == Made::Demo);
    EXPECT_EQ(dynamic_cast<engine::NoAdProvider*>(&provider) != nullptr, c.made == Made::None);
    RunGameSeconds(3.5);
    EXPECT_EQ(AdsManager::Instance().IsLoadRewardedVideoComplete(), c.videoReady);
    EXPECT_EQ(CountEvent("tally", "IPU_RewardVideo"), 1) << "the day's initialisation, whatever the provider";
}

// Once loaded, the game shows the banner strip at the bottom of its screen, with whatever the provider
// draws in it: the demo's marked placeholder, nothing at all from none.
TEST_P(AdProviderSetting, StartUpShowsTheBannerStripWithWhatTheProviderDraws) {
    const ProviderCase& c = GetParam();
    if (c.stored) {
        engine::Prefs::SetString(GameBootstrap::AdProviderKey, *c.stored);
    }
    GameBootstrap::BuildScene(StartEngine(), engine::AppOptions{});
    RunFrames(3);
    engine::GameObject* strip = AdsManager::Instance().BannerBgObj.Get();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->ActiveInHierarchy());
    auto* drawn = strip->GetComponentInChildren<engine::DemoPlacementView>();
    EXPECT_EQ(drawn != nullptr ? drawn->Title() : "", c.made == Made::Demo ? "PLACEHOLDER BANNER" : "");
    EXPECT_EQ(strip->ChildCount(), c.made == Made::Demo ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdProviderSetting, testing::ValuesIn(ProviderCases),
                         [](const auto& info) { return std::string(info.param.name); });

class StoredLevelInterstitial : public GameFixture, public testing::WithParamInterface<int> {};

// The real game state decides: below level 2 a request for an interstitial is dropped.
TEST_P(StoredLevelInterstitial, ShowsFromLevelTwo) {
    engine::Prefs::SetInt("Level", GetParam());
    GameBootstrap::BuildScene(StartEngine(), engine::AppOptions{});
    RunGameSeconds(20);
    ASSERT_EQ(DataManager::Instance().Level(), GetParam());
    AdsManager::Instance().ShowInterstitial();
    const bool shown =
        dynamic_cast<engine::DemoAdProvider&>(engine::AdProvider::Current()).Showing() != nullptr;
    EXPECT_EQ(shown, GetParam() >= 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, StoredLevelInterstitial, testing::Values(1, 2));

} // namespace
