#pragma once

#include "engine/assets/ComponentRegistry.h"

// The component types the enemy waves put on their templates: the enemies' equipment anchors, the shield
// guard's and the walkers' stand-in behaviour.
void RegisterBattleComponentTypes(engine::ComponentRegistry& registry);
