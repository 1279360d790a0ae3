/*
 * Registers each renderer on construction and removes it on destruction, which keeps the shared
 * list in creation order, and holds the sorting layer as an index that is turned into a name only
 * on request.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SortingLayers.h"

namespace engine {

namespace {

std::vector<Renderer*>& Registry() {
    // Built on first use, so a renderer created during static initialisation finds it ready.
    static std::vector<Renderer*> renderers;
    return renderers;
}

// Not lowered when a renderer is destroyed, so a later one cannot tie with an earlier one.
std::uint64_t g_nextCreationIndex = 0;

} // namespace

Renderer::Renderer() : _sortingLayer(SortingLayers::DefaultIndex), _creationIndex(g_nextCreationIndex++) {
    Registry().push_back(this);
}

Renderer::~Renderer() {
    std::erase(Registry(), this);
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

std::string_view Renderer::SortingLayer() const {
    return SortingLayers::NameOf(_sortingLayer);
}

bool Renderer::SetSortingLayer(std::string_view name) {
    std::optional<int> index = SortingLayers::IndexOf(name);
    if (!index) {
        Log::Warning("unknown sorting layer '{}' on '{}'; kept '{}'", name,
                     GetGameObjectOrNull() != nullptr ? Name() : std::string("?"), SortingLayer());
        return false;
    }
    _sortingLayer = *index;
    return true;
}

Affine2 Renderer::LocalToScreen(const RenderView& view) const {
    return view.worldToScreen * GetTransform().LocalToWorld();
}

} // namespace engine
