/*
 * Turns a provider's exact name into a new object owned by the caller, who still has to call
 * Initialize.
 */
#include "engine/platform/AdProvider.h"

#include "engine/platform/DemoAdProvider.h"
#include "engine/platform/NoAdProvider.h"

namespace engine {

std::unique_ptr<AdProvider> AdProvider::Create(std::string_view name) {
    if (name == "demo") {
        return std::make_unique<DemoAdProvider>();
    }
    if (name == "none") {
        return std::make_unique<NoAdProvider>();
    }
    return nullptr;
}

} // namespace engine
