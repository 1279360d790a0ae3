/*
 * Only logs that advertisements are off; the app id and consent go unused.
 */
#include "engine/platform/NoAdProvider.h"

#include "engine/core/Log.h"

namespace engine {

void NoAdProvider::Initialize(std::string_view /*appId*/, bool /*hasConsent*/) {
    Log::Debug("advertisements off: no provider");
}

} // namespace engine
