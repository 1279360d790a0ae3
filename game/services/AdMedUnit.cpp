/*
 * Carries the life cycle the advertisement units share: delayed start, event subscriptions,
 * loading, retry and once-a-day logging. InitAfterDelay subscribes before the first load, so that
 * load's events are heard. Derived classes add their show events through SubscribeShowEvents and
 * call LoadNext after a close.
 */
#include "game/services/AdMedUnit.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/services/AdsGameState.h"
#include "game/services/TallyManager.h"

AdMedUnit::AdMedUnit(engine::AdFormat format, const char* placementId, DailyLog dailyLog)
    : _format(format), _placementId(placementId), _dailyLog(dailyLog) {}

engine::AdProvider& AdMedUnit::Provider() {
    return engine::AdProvider::Current();
}

void AdMedUnit::Start() {
    StartRoutine(InitAfterDelay());
}

engine::Routine AdMedUnit::InitAfterDelay() {
    co_await engine::WaitForSeconds{FirstLoadDelay};
    engine::AdProvider& provider = Provider();
    Keep(provider.Loaded.Subscribe([this](engine::AdFormat format) {
        if (format == _format) {
            engine::Log::Debug("广告加载完成 {}", _placementId);
        }
    }));
    Keep(provider.LoadFailed.Subscribe([this](engine::AdFormat format, const std::string& error) {
        if (format == _format) {
            OnLoadFailed(error);
        }
    }));
    Keep(provider.Clicked.Subscribe([this](engine::AdFormat format) {
        if (format == _format) {
            engine::Log::Debug("广告点击 {}", _placementId);
        }
    }));
    SubscribeShowEvents(provider);
    LoadNext();
    LogFirstOfDay(_dailyLog.initKey, "INIT");
}

// Looks the provider up among the scene's services, so a missing one means not ready.
bool AdMedUnit::IsReady() const {
    engine::AdProvider* provider = engine::Engine::Get().GetScene().Services().Find<engine::AdProvider>();
    return provider != nullptr && provider->IsReady(_format);
}

void AdMedUnit::Keep(engine::Subscription subscription) {
    _subscriptions.push_back(std::move(subscription));
}

void AdMedUnit::LoadNext() {
    Provider().Load(_format, _placementId);
}

void AdMedUnit::OnLoadFailed(const std::string& error) {
    engine::Log::Debug("广告加载失败 {}: {}", _placementId, error);
    // Each failure schedules another try, with no limit on their number.
    Invoke("LoadNext", RetryDelay, [this] { LoadNext(); });
}

void AdMedUnit::LogFirstShowOfDay() const {
    LogFirstOfDay(_dailyLog.showKey, "IPU");
}

void AdMedUnit::LogFirstOfDay(const char* keyPrefix, const char* labelPrefix) const {
    const int day = AdsGameState::Current().GetOffsetFirstTime();
    // The day is part of the key, so a new day finds no entry and logs again. On day 3 the prefix
    // "AdMedInterstitialShow" gives "AdMedInterstitialShow3", logged with the label "IPU3".
    const std::string key = fmt::format("{}{}", keyPrefix, day);
    if (engine::Prefs::GetInt(key, 0) != 0) {
        return;
    }
    TallyManager::LogEvent(_dailyLog.eventName, fmt::format("{}{}", labelPrefix, day));
    engine::Prefs::SetInt(key, 1);
}
