#pragma once

#include <optional>
#include <utility>

#include "engine/render/GeometryBuilder.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class RenderBackend;

// The render system's side of a BackdropCache: a target texture a little larger than the screen (a margin
// on every side, so that a shaking camera shows no edge) holding the backdrop's triangles as they were last
// drawn. Each frame it is given the backdrop's triangles anew, built in its own pixels (the screen's moved
// by the margin): the same triangles keep the texture; the same moved by whole pixels within the margin
// move only the copy; anything else draws it again. Triangles that stay moved by a fraction of a pixel are
// drawn again once they hold still, so the copy is exact at rest.
class BackdropTexture {
public:
    explicit BackdropTexture(RenderBackend& backend) : _backend(backend) {}
    ~BackdropTexture();
    BackdropTexture(const BackdropTexture&) = delete;
    BackdropTexture& operator=(const BackdropTexture&) = delete;

    // Pixels of margin on each side for this many pixels per unit.
    static int MarginPixels(float pixelsPerUnit);

    // Makes the texture fit a screen of that size with the margin given; false when the backend keeps
    // no such texture, and the caller draws the backdrop itself.
    bool Fit(int screenWidth, int screenHeight, int margin);
    // Brings the fitted texture up to date with this frame's triangles (which it may keep, leaving others in
    // `triangles`); false when it could not be drawn.
    bool Update(GeometryBuilder& triangles, Color clearColor);
    // Appends the quad that copies the texture to the screen.
    void AddCopy(GeometryBuilder& frame) const;

    // The uniform move that turns `from` into `to` (the same triangles, colours and textures, every point
    // moved alike), or nullopt.
    static std::optional<Vec2> MoveBetween(const GeometryBuilder& from, const GeometryBuilder& to);

private:
    bool Redraw(GeometryBuilder& triangles, Color clearColor);

    RenderBackend& _backend;
    TextureId _texture = NoTexture;
    int _width = 0;
    int _height = 0;
    int _margin = 0;
    // A size the backend refused; not asked again.
    std::optional<std::pair<int, int>> _refusedSize;
    GeometryBuilder _drawn;
    Color _drawnClear;
    bool _valid = false;
    Vec2 _copyOffset;
    std::optional<Vec2> _lastMove;
};

} // namespace engine
