#pragma once

namespace engine {
class ComponentRegistry;
}

// The component types of the battle's hazards and buffs that templates name (bubbles, tombs, bounce boards),
// and the bounce boards' layer.
void RegisterHazardComponentTypes(engine::ComponentRegistry& registry);
