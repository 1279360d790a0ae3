/*
 * Answers every template request with a warning and null, so callers must handle a null object.
 */
#include "game/app/ResArchiveManager.h"

#include "engine/core/Log.h"

engine::GameObject* ResArchiveManager::InstantiateTemplate(const std::string& name,
                                                           engine::GameObject* /*parent*/) {
    engine::Log::Warning("template {} is not available yet", name);
    return nullptr;
}
