/*
 * Registers the battle scenery's components under string names, and for two of them also the
 * fields that can be set by name. A field may carry a check that looks at its value.
 */
#include "game/battle/SceneryComponentTypes.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/SortingLayers.h"
#include "game/battle/AdjustBgDown.h"
#include "game/battle/AdjustLeftMountain.h"
#include "game/battle/AdjustRightMountain.h"
#include "game/battle/CloudMove.h"
#include "game/services/MeshRendererSortingLayer.h"

namespace {

// Empty keeps the renderer's own layer; any other name must be a layer, caught when packing.
std::string CheckOptionalSortingLayer(const std::string& name) {
    // The result is the complaint itself: an empty string accepts the name, and other text says
    // what is wrong with it.
    if (name.empty() || engine::SortingLayers::IndexOf(name)) {
        return "";
    }
    return "no sorting layer named " + name;
}

} // namespace

void RegisterSceneryComponentTypes(engine::ComponentRegistry& registry) {
    registry.Add<AdjustBgDown>("AdjustBgDown");
    registry.Add<AdjustLeftMountain>("AdjustLeftMountain");
    registry.Add<AdjustRightMountain>("AdjustRightMountain");
    registry.Add<CloudMove>("CloudMove").Field("SpeedX", &CloudMove::SpeedX);
    // Only SortingLayer has a check attached, because it has to match a layer by name;
    // OrderInLayer is registered without one.
    registry.Add<MeshRendererSortingLayer>("MeshRendererSortingLayer")
        .Field("SortingLayer", &MeshRendererSortingLayer::SortingLayer, CheckOptionalSortingLayer)
        .Field("OrderInLayer", &MeshRendererSortingLayer::OrderInLayer);
}
