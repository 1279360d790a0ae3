/*
 * Awake fixes one time for the whole run by comparing the clock with the stored last launch, and
 * the offsets are computed from it. The last launch is read before it is overwritten, so
 * LastTime() stays at the earlier launch.
 */
#include "game/data/DateTimeRecordManager.h"

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

using engine::DateTime;
using engine::Prefs;

namespace {
constexpr const char* FirstKey = "FirstLoginDateTime";
constexpr const char* LastKey = "LastLoginDateTime";
} // namespace

// A stored text that does not parse counts as absent, so a damaged record starts afresh instead of
// stopping the start-up.
DateTime DateTimeRecordManager::ReadStored(const char* key, DateTime fallback, bool& found) {
    std::string text = Prefs::GetString(key, "");
    found = false;
    if (text.empty()) {
        return fallback;
    }
    if (auto parsed = DateTime::Parse(text)) {
        found = true;
        return *parsed;
    }
    engine::Log::Warning("stored {} \"{}\" is not a date; treated as absent", key, text);
    return fallback;
}

void DateTimeRecordManager::Awake() {
    RegisterInstance();
    const DateTime clock = engine::LocalClock::Shared().Now();
    bool found = false;
    _lastTime = ReadStored(LastKey, clock, found);
    // A clock set back shows only against a record that was found: last launch 10 March and clock
    // 8 March keep NowTime() at 10 March.
    _clockWentBack = found && clock < _lastTime;
    _nowTime = _clockWentBack ? _lastTime : clock;
    if (_clockWentBack) {
        engine::Log::Warning(
            "the local clock ({}) is earlier than the last launch ({}); nothing is granted by "
            "date until the clock passes it",
            clock.Format(), _lastTime.Format());
    } else {
        Prefs::SetString(LastKey, _nowTime.Format());
    }
    // Falls back to _nowTime rather than the raw clock, so a new record starts at offset 0.
    _firstTime = ReadStored(FirstKey, _nowTime, found);
    if (!found) {
        Prefs::SetString(FirstKey, _nowTime.Format());
    }
}

void DateTimeRecordManager::OnDestroy() {
    UnregisterInstance();
}

int DateTimeRecordManager::GetOffsetFirstTime() const {
    // The cast drops the fraction: 47 hours after the first launch is still 1 day.
    return static_cast<int>((_nowTime - _firstTime).TotalDays());
}

int DateTimeRecordManager::GetOffsetFirstTimeHour() const {
    return static_cast<int>((_nowTime - _firstTime).TotalHours());
}
