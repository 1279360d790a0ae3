#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameClock.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

namespace {

// Holds a flag up for a scope, even when a strict-mode error leaves it.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : _flag(flag) { _flag = true; }
    ~FlagScope() { _flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& _flag;
};

} // namespace

TweenManager& TweenManager::Of(Engine& engine) {
    // The stage handler owns the manager, so it goes with its engine; the next engine gets a fresh one.
    static std::weak_ptr<TweenManager> current;
    std::shared_ptr<TweenManager> manager = current.lock();
    if (!manager) {
        manager = std::make_shared<TweenManager>(engine.Clock());
        engine.AddStageHandler(FrameStage::Tweens, [manager] { manager->Tick(); });
        current = manager;
    }
    return *manager;
}

TweenManager::TweenManager(const GameClock& clock) : _clock(clock) {}

TweenManager::~TweenManager() = default;

Tween TweenManager::Add(Object* owner, std::unique_ptr<TweenTrack> track, double duration) {
    TweenSettings settings;
    settings.ease = _defaultEase;
    settings.duration = duration;
    auto state = std::make_shared<TweenState>(owner, std::move(track), std::move(settings), _clock.Time(),
                                              _clock.RealTime());
    _tweens.push_back(state);
    return Tween(state);
}

// Entries are only ever removed at the end of Tick, so walking by index stays valid while callbacks add
// tweens (those past the count taken at the start are left alone) or kill them (they are only marked).
void TweenManager::Kill(const Object* target, bool complete) {
    if (target == nullptr) {
        return;
    }
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState* tween = _tweens[i].get();
        if (tween->IsAlive() && tween->IsOwnedBy(target)) {
            tween->Kill(complete);
        }
    }
}

bool TweenManager::IsTweening(const Object* target) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [target](const auto& tween) { return tween->IsAlive() && tween->IsOwnedBy(target); });
}

std::size_t TweenManager::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) { return tween->IsAlive(); }));
}

void TweenManager::Tick() {
    if (_ticking) {
        return;
    }
    {
        FlagScope ticking(_ticking);
        const double gameNow = _clock.Time();
        const double realNow = _clock.RealTime();
        const std::size_t count = _tweens.size();
        for (std::size_t i = 0; i < count; ++i) {
            _tweens[i]->Advance(gameNow, realNow);
        }
    }
    std::erase_if(_tweens, [](const auto& tween) { return !tween->IsAlive(); });
}

} // namespace engine
