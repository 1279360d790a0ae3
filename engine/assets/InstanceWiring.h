#pragma once

#include <span>

namespace engine {

class GameObject;

// The objects of one instance of a template, by node index, for fields that refer to nodes.
struct InstanceWiring {
    std::span<GameObject* const> objects;

    GameObject* Object(int node) const {
        return node < 0 ? nullptr : objects[static_cast<std::size_t>(node)];
    }
};

} // namespace engine
