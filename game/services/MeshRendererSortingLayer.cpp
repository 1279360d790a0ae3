/*
 * Applies the chosen layer and order once, on Awake, so changing the fields afterwards does not
 * reach the renderer. An object without a renderer logs a warning.
 */
#include "game/services/MeshRendererSortingLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

void MeshRendererSortingLayer::Awake() {
    auto* renderer = GetGameObject().GetComponent<engine::Renderer>();
    if (renderer == nullptr) {
        engine::Log::Warning("{}: no renderer to sort", GetGameObject().Path());
        return;
    }
    if (!SortingLayer.empty()) {
        renderer->SetSortingLayer(SortingLayer);
    }
    renderer->SetOrderInLayer(OrderInLayer);
}
