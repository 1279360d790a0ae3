#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/AdProvider.h"

// What the interstitial and the rewarded-video wrappers share: 3 s after their first frame they subscribe
// to the provider's events of their format, start loading and log the day's initialisation; a failed load
// is retried 5 s of game time later, for ever. Each logs the first initialisation and the first showing
// of every day number since install once.
class AdMedUnit : public engine::Component {
public:
    static constexpr double FirstLoadDelay = 3;
    static constexpr double RetryDelay = 5;

    void Start() override;

    bool IsReady() const;

protected:
    struct DailyLog {
        const char* initKey;
        const char* showKey;
        const char* eventName;
    };
    AdMedUnit(engine::AdFormat format, const char* placementId, DailyLog dailyLog);

    static engine::AdProvider& Provider();
    engine::AdFormat Format() const { return _format; }
    // Keeps a subscription for as long as the wrapper lives.
    void Keep(engine::Subscription subscription);
    void LoadNext();
    void LogFirstShowOfDay() const;
    // The events beyond loading that the wrapper handles.
    virtual void SubscribeShowEvents(engine::AdProvider& provider) = 0;

private:
    engine::Routine InitAfterDelay();
    void OnLoadFailed(const std::string& error);
    void LogFirstOfDay(const char* keyPrefix, const char* labelPrefix) const;

    engine::AdFormat _format;
    std::string _placementId;
    DailyLog _dailyLog;
    std::vector<engine::Subscription> _subscriptions;
};
