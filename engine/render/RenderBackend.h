#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// Where triangles become pixels. A backend knows nothing of scene objects: it clears, draws lists of
// triangles in screen pixels and presents the frame.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Size of the output in pixels (the window's drawable area, or the offscreen image).
    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;

    virtual void BeginFrame(Color clearColor) = 0;
    // Indices refer to `vertices`; every three make a triangle. A clip limits drawing to a pixel rectangle.
    virtual void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                               TextureId texture, std::optional<PixelRect> clip) = 0;
    virtual void Present() = 0;

    // An RGBA texture (rows from the top, four bytes a pixel), e.g. rendered text; NoTexture on failure.
    virtual TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    // A texture to draw parts of frames into (BeginTarget), drawn opaque over what lies under it (it
    // replaces those pixels). NoTexture from a backend for which keeping drawn pixels saves nothing (one
    // that makes none, or draws only the frames that are read), or that cannot.
    virtual TextureId CreateTargetTexture(int /*width*/, int /*height*/) { return NoTexture; }
    // Until EndTarget, triangles are drawn into the target texture, cleared to the colour first; false
    // (and drawing stays on the frame) for a texture that is no target.
    virtual bool BeginTarget(TextureId /*target*/, Color /*clearColor*/) { return false; }
    virtual void EndTarget() {}

    // The last finished frame; nullopt for a backend that makes no pixels.
    virtual std::optional<PixelImage> ReadPixels() = 0;
};

} // namespace engine
