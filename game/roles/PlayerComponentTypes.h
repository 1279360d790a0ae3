#pragma once

#include "engine/assets/ComponentRegistry.h"

// The component types of the player's aim: the controller, the dotted path and the face control.
void RegisterPlayerComponentTypes(engine::ComponentRegistry& registry);
