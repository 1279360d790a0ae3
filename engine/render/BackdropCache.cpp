/*
 * Keeps a list of the live caches in creation order and tells which renderers sort below a cache's
 * bound. The constructor adds to the list and the destructor removes from it, so Active never
 * meets a destroyed object. SetBound turns the layer's name into an index, which Holds then
 * compares with each renderer's.
 */
#include "engine/render/BackdropCache.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace engine {

namespace {

std::vector<BackdropCache*>& Caches() {
    static std::vector<BackdropCache*> caches;
    return caches;
}

} // namespace

BackdropCache::BackdropCache() {
    Caches().push_back(this);
}

BackdropCache::~BackdropCache() {
    std::erase(Caches(), this);
}

BackdropCache* BackdropCache::Active() {
    for (BackdropCache* cache : Caches()) {
        if (cache->IsActiveAndEnabled()) {
            return cache;
        }
    }
    return nullptr;
}

bool BackdropCache::SetBound(std::string_view sortingLayer, int orderInLayer) {
    std::optional<int> layer = SortingLayers::IndexOf(sortingLayer);
    if (!layer) {
        Log::Warning("backdrop bound on unknown sorting layer '{}'; kept", sortingLayer);
        return false;
    }
    _boundLayer = *layer;
    _boundOrder = orderInLayer;
    return true;
}

// Tuples compare the layer first and the order only on a tie. With the bound at layer 2, order 5,
// a renderer at (1, 99) or (2, 4) is held, one at (2, 5) is not.
bool BackdropCache::Holds(const Renderer& renderer) const {
    return std::tuple(renderer.SortingLayerIndex(), renderer.OrderInLayer()) <
           std::tuple(_boundLayer, _boundOrder);
}

} // namespace engine
