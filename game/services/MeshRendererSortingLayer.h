#pragma once

#include <string>

#include "engine/core/Component.h"

// Puts the renderer of its object (world-space text, for example) on a chosen sorting layer and order.
class MeshRendererSortingLayer : public engine::Component {
public:
    // Empty keeps the renderer's layer.
    std::string SortingLayer;
    int OrderInLayer = 0;

    void Awake() override;
};
