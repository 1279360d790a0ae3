#pragma once

#include "engine/assets/ComponentRegistry.h"

// The controllers of the enemies that solve their shots.
void RegisterRangedEnemyComponentTypes(engine::ComponentRegistry& registry);
