/*
 * Hands the app id and the current consent answer to the provider.
 */
#include "game/services/AdMedManager.h"

#include "engine/platform/AdProvider.h"
#include "game/services/AdsGameState.h"

void AdMedManager::Start() {
    engine::AdProvider::Current().Initialize(AppId, AdsGameState::Current().HasAdConsent());
}
