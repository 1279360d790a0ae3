/*
 * Hands each tag in All to the registry, in order.
 */
#include "game/roles/Tags.h"

#include "engine/assets/ComponentRegistry.h"

void Tags::Register(engine::ComponentRegistry& registry) {
    for (const char* tag : All) {
        registry.AddTag(tag);
    }
}
