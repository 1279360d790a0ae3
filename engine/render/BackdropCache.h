#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Renderer;

// Asks for the still bottom of the frame to be kept in a texture: the camera's clear colour and every
// renderer sorting before the bound (on an earlier sorting layer, or on the bound's layer with a smaller
// order) are drawn into it, and it is then copied to each frame in their place, with the renderers past
// the bound drawn over it as usual. The render system compares the held renderers' triangles each frame
// and draws them anew when they change (a camera moving them all by whole pixels only moves the copy), so
// the copy never shows a stale picture. It saves the most where filling triangles is dear (SDL's software
// renderer); a backend that keeps no such texture draws everything as before.
class BackdropCache : public Component {
public:
    BackdropCache();
    ~BackdropCache() override;

    // An unknown layer is refused with a warning; the bound is kept.
    bool SetBound(std::string_view sortingLayer, int orderInLayer);
    bool Holds(const Renderer& renderer) const;

    // The first active and enabled one in creation order; null when there is none.
    static BackdropCache* Active();

private:
    int _boundLayer = 0;
    int _boundOrder = 0;
};

} // namespace engine
