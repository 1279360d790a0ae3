/*
 * Answers each question from the managers or the settings store at the moment of the call and
 * keeps no copy.
 */
#include "game/boot/GameAdsState.h"

#include "engine/prefs/Prefs.h"
#include "game/data/DataManager.h"
#include "game/data/DateTimeRecordManager.h"
#include "game/data/ShopDataManager.h"

int GameAdsState::Level() const {
    return DataManager::Instance().Level();
}

bool GameAdsState::IsRemovedAds() const {
    return ShopDataManager::Instance().IsRemovedAds();
}

int GameAdsState::GetOffsetFirstTime() const {
    const DateTimeRecordManager* record = DateTimeRecordManager::Instance();
    return record != nullptr ? record->GetOffsetFirstTime() : 0;
}

bool GameAdsState::HasAdConsent() const {
    const int status = engine::Prefs::GetInt(ConsentKey, -1);
    // The sign is tested before the bit, because -1 has all its bits set and would otherwise pass
    // as consent: -1 and 1 give false, 2 and 3 give true.
    return status >= 0 && (status & AdConsentBit) != 0;
}
